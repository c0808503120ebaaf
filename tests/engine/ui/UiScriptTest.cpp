// The "tap-ui" script action: taps the centre of a UI element found by its object path.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiModule.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Records the names of clicked buttons in order, so each test compares that list with the taps its
// script asked for.
class TapUi : public ::testing::Test {
 protected:
  void SetUp() override {
    UiModule::RegisterScriptActions();
    Input::Get().Reset();
    world.platform.SetScreen({1280, 720, 60, 1.0f});
    world.Load("Taps", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      RectTransform& grid = UiBuilder::CreateElement(canvas.Owner(), "Grid", Vec2(0.5f), Vec2(0.0f), Vec2(900, 600));
      GridLayout& layout = grid.Owner().AddComponent<GridLayout>();
      layout.cellSize = Vec2(280, 180);
      for (const char* name : {"First", "Second", "Third", "Fourth"}) {
        Button& b = UiBuilder::CreateButton(grid.Owner(), name, name, Color::Blue, Vec2(0.0f), Vec2(0.0f), Vec2(10.0f));
        // The listener keeps its own copy of the name, since it runs long after this loop has
        // ended.
        b.onClick.AddListener([this, n = std::string(name)] { clicked.push_back(n); });
      }
    });
  }
  // The frame limit must reach past the last tap a test expects: 30 frames cover the one at 0.3. A
  // parse error leaves only Run, and the calling test still goes on to its own expectations.
  void Run(const std::string& text, int frames = 30) {
    auto parsed = ScriptParser::Parse(text, "taps.txt");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    ScriptRunner::Install(world.loop, std::move(parsed).Value());
    UiModule::Install(world.loop);
    world.loop.Run(RunLimits{frames, -1.0});
  }
  ~TapUi() override { Input::Get().Reset(); }

  test::TestWorld world;
  std::vector<std::string> clicked;
};

TEST_F(TapUi, TapsTheElementAtThePath) {
  Run("0.1 tap-ui Canvas/Grid/Third\n0.3 tap-ui Canvas/Grid/First\n");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Third", "First"}));
}

TEST_F(TapUi, FindsCellsWhereTheGridPutsThemNow) {
  // The fourth button moves to the first cell before the tap; the tap follows it there.
  world.Active().Find("Canvas/Grid/Fourth")->GetTransform().SetAsFirstSibling();
  // The cells now hold Fourth, First, Second, Third. Taps aimed at the places from before the move
  // would land on Third and then Fourth, so the expected names also prove that positions are
  // looked up late.
  Run("0.1 tap-ui Canvas/Grid/Fourth\n0.2 tap-ui Canvas/Grid/First\n");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Fourth", "First"}));
}

TEST_F(TapUi, AnUnknownPathEndsTheRunNamingTheLine) {
  testing::internal::CaptureStderr();
  Run("0.1 tap-ui Canvas/Grid/First\n\n0.2 tap-ui Canvas/Grid/Fifth\n0.4 tap-ui Canvas/Grid/Second\n", 100);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(world.loop.QuitRequested());
  EXPECT_EQ(clicked, (std::vector<std::string>{"First"}));
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
  EXPECT_NE(err.find("Canvas/Grid/Fifth"), std::string::npos) << err;
}

TEST_F(TapUi, TakesExactlyOnePath) {
  for (const char* bad : {"1 tap-ui\n", "1 tap-ui Canvas/Grid/First Canvas/Grid/Second\n"}) {
    const auto parsed = ScriptParser::Parse(bad, "bad.txt");
    ASSERT_FALSE(parsed.Ok()) << bad;
    EXPECT_EQ(parsed.ErrorCode(), 1);
  }
  // Quotes keep a path with blanks as one argument. Parsing does not look the element up: no
  // object of this name exists here, and an unknown path shows only when its tap runs.
  EXPECT_TRUE(ScriptParser::Parse("1 tap-ui \"Canvas/Name With Blanks\"\n").Ok());
}

TEST(GridLayout, FillsRowsInSiblingOrderAndSkipsHiddenChildren) {
  test::TestWorld world;
  std::vector<RectTransform*> cells;
  world.Load("Grid", [&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    RectTransform& holder = UiBuilder::CreateElement(canvas.Owner(), "Holder", Vec2(0.0f), Vec2(100, 100), Vec2(700, 900));
    GridLayout& grid = holder.Owner().AddComponent<GridLayout>();
    grid.cellSize = Vec2(200, 150);
    grid.spacing = Vec2(20, 30);
    grid.padding = Vec4(10, 5, 10, 5);
    for (int i = 0; i < 5; ++i) {
      cells.push_back(&UiBuilder::CreateElement(holder.Owner(), "Cell" + std::to_string(i), Vec2(0.5f), Vec2(0.0f),
                                                Vec2(1.0f)));
    }
  });
  const GridLayout* grid = world.Active().Find("Canvas/Holder")->GetComponent<GridLayout>();
  EXPECT_EQ(grid->ColumnCount(700), 3);  // 10 + 3 x 200 + 2 x 20 = 650 fits, four would not
  grid->Apply();
  const auto at = [](const RectTransform* r) { return r->ScreenRect().min; };
  // Holder corner 100, 100 plus padding 10, 5. Each column adds 200 + 20 and each row 150 + 30, so
  // cell 2 is 440 to the right and cell 3 starts the second row 180 down.
  EXPECT_EQ(at(cells[0]), Vec2(110, 105));
  EXPECT_EQ(at(cells[2]), Vec2(110 + 440, 105));
  EXPECT_EQ(at(cells[3]), Vec2(110, 105 + 180));
  EXPECT_EQ(cells[4]->ScreenRect().size, Vec2(200, 150));
  cells[4]->GetTransform().SetAsFirstSibling();
  cells[0]->Owner().SetActive(false);
  // The order is now 4, 0, 1, 2, 3 with 0 hidden. The hidden cell leaves no gap, so 1 takes the
  // second place, and the four visible cells still need two rows.
  grid->Apply();
  EXPECT_EQ(at(cells[4]), Vec2(110, 105));
  EXPECT_EQ(at(cells[1]), Vec2(110 + 220, 105));
  EXPECT_EQ(grid->ContentSize(700), Vec2(10 + 600 + 40 + 10, 5 + 150 + 30 + 150 + 5));
}

}  // namespace
}  // namespace romp
