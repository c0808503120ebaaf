// A whole editing session, headless, from the menu's Editor entry: a start grid, three islands, a
// sweeper and a goal placed from the palette, the check that fires fixed, the course saved and opened
// again, tried out to the goal by the autopilot and back in the editor as it was, now ready. And the
// same session's try-out left half-way with the try key.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/PlayerCourses.h"
#include "game/menu/MyCoursesPage.h"
#include "game/opponents/Autopilot.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "romp-editor-session-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Paths::SetDataDirOverride(dir);
    EditorSession::Get().Reset();
  }
  void TearDown() override {
    EditorSession::Get().Reset();
    Paths::SetDataDirOverride({});
    fs::remove_all(dir);
  }

  std::string Active(test::MenuWorld& w) { return w.world.scenes.ActiveScene()->Name(); }
  CourseEditorScene& Editor() { return *CourseEditorScene::Instance; }
  CourseEditor& Doc() { return EditorSession::Get().Editor(); }
  std::set<std::string> Codes() {
    std::set<std::string> codes;
    for (const CourseFinding& f : Doc().Findings()) codes.insert(f.code + (f.piece.empty() ? "" : "@" + f.piece));
    return codes;
  }

  // Looks at a spot and places the palette's piece there, as a player does: the tile chosen, then
  // pressed again to place.
  void Place(test::MenuWorld& w, const std::string& type, const Vec3& at) {
    EditorSession::Get().view.target = at;
    const std::string tile = "EditorCanvas/Palette/Piece_" + type;
    if (PalettePieces()[size_t(EditorSession::Get().palette)] != type) w.Tap(tile);
    const size_t before = Doc().Doc().pieces.size();
    w.Tap(tile);
    ASSERT_EQ(Doc().Doc().pieces.size(), before + 1) << type;
  }

  void Chord(test::MenuWorld& w, Key modifier, Key key) {
    w.Frame([=](Input& in) {
      in.InjectKey(modifier, true);
      in.InjectKey(key, true);
    });
    w.Frame([=](Input& in) {
      in.InjectKey(key, false);
      in.InjectKey(modifier, false);
    });
  }

  // Builds the course of the session up to its save; returns the file.
  fs::path BuildAndSave(test::MenuWorld& w) {
    w.Tap("MenuCanvas/MainPage/EditorButton");
    EXPECT_TRUE(w.StepUntil([&] { return Active(w) == kEditorScene && CourseEditorScene::Instance; }, 30));
    w.Step(2);
    Place(w, "startGrid", Vec3(0, 0, -3));
    // The grid stands over nothing, and the course lacks its goal and a checkpoint.
    EXPECT_EQ(Codes(), (std::set<std::string>{"piece.over-nothing@StartGrid1", "goal.missing", "checkpoint.missing"}));
    Place(w, "island", Vec3(0, 0, 2));
    Place(w, "island", Vec3(0, 0, 14));
    Place(w, "island", Vec3(0, 0, 26));
    Place(w, "sweeper", Vec3(0, 0, 14));
    Place(w, "goal", Vec3(0, 0, 28));
    EXPECT_EQ(Codes(), (std::set<std::string>{"checkpoint.missing"}));
    EXPECT_NE(Editor().findings->GetText().find(w.Text("checkpoint.missing")), std::string::npos);
    // The checkpoint first goes where the sweeper reaches its respawn; the finding shows over it.
    Place(w, "checkpoint", Vec3(0, 0, 11));
    EXPECT_EQ(Codes(), (std::set<std::string>{"respawn.in-hazard@Checkpoint1"}));
    w.Step();
    EXPECT_TRUE(Editor().findingTags[0]->Owner().ActiveInHierarchy());
    EXPECT_EQ(Editor().findingTags[0]->GetText(), w.Text("respawn.in-hazard"));
    // Moved back onto the start island with the arrow keys, half a metre a press.
    for (int i = 0; i < 22; ++i) w.PressKey(Key::Down);
    EXPECT_EQ(Codes(), std::set<std::string>{});
    EXPECT_FALSE(Editor().findingTags[0]->Owner().ActiveInHierarchy());
    Chord(w, Key::LeftCtrl, Key::S);
    const fs::path file = PlayerCourseFile(Doc().Doc());
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_FALSE(Doc().Unsaved());
    return file;
  }

  fs::path dir;
};

TEST_F(EditorSessionTest, BuildFixSaveReopenTryAndComeBackReady) {
  test::MenuWorld w(test::Record(500, 5));
  Autopilot::Install(w.world.scenes);
  const fs::path file = BuildAndSave(w);
  const std::string saved = WriteCourseText(Doc().Doc());

  // Opened again from the file, as My courses does.
  OpenEditor(w.world.scenes, file);
  ASSERT_TRUE(w.StepUntil([&] { return Active(w) == kEditorScene && CourseEditorScene::Instance; }, 30));
  EXPECT_EQ(WriteCourseText(Doc().Doc()), saved);
  EXPECT_FALSE(Doc().Doc().ready);

  EditorSession::Get().selected = "Sweeper1";
  const EditorView view = EditorSession::Get().view;
  w.PressKey(Key::F5);
  ASSERT_TRUE(w.StepUntil([&] { return Active(w) == kTryOutScene && Minigame::Instance; }, 30));
  // The autopilot runs the player's runner to the goal; the ceremony plays and the editor comes back.
  ASSERT_TRUE(w.StepUntil([&] { return EditorSession::Get().tryOutFinished; }, 60 * 90));
  ASSERT_TRUE(PlayerFilter::Instance);
  ASSERT_TRUE(w.StepUntil([&] { return Active(w) == kEditorScene && CourseEditorScene::Instance; }, 60 * 30));
  w.Step(2);
  // Nothing paid, nothing recorded, nothing asked of the level sequence.
  EXPECT_EQ(w.record().coins, 500);
  EXPECT_EQ(w.Stored().coins, 500);
  EXPECT_TRUE(w.levels().tournament.LevelResults().empty());
  EXPECT_EQ(w.levels().LoadRequests(), 0);
  // As it was, and ready now: it passes every check and was finished as it stands.
  EXPECT_EQ(EditorSession::Get().selected, "Sweeper1");
  EXPECT_EQ(EditorSession::Get().view.target, view.target);
  EXPECT_TRUE(Doc().Doc().ready);
  EXPECT_TRUE(Doc().Unsaved());
  Chord(w, Key::LeftCtrl, Key::S);
  CourseDoc onDisk;
  ASSERT_TRUE(ReadCourseFile(file, onDisk).empty());
  EXPECT_TRUE(onDisk.ready);
}

TEST_F(EditorSessionTest, TheTryKeyBringsTheEditorBackAsItWas) {
  test::MenuWorld w(test::Record(500, 5));
  BuildAndSave(w);
  EditorSession& s = EditorSession::Get();
  s.selected = "Island2";
  s.view.yaw = 30.0f;
  s.view.target = Vec3(0, 0, 24);  // on the last island, out of the sweeper's reach
  const std::string before = WriteCourseText(Doc().Doc());
  w.PressKey(Key::B);  // with bots
  EXPECT_EQ(s.bots, 7);
  w.PressKey(Key::F6);  // dropped where the camera looks
  ASSERT_TRUE(w.StepUntil([&] { return Active(w) == kTryOutScene && Minigame::Instance; }, 30));
  w.Step(60 * 6);
  EXPECT_EQ(Minigame::Instance->RunnerCount(), 8);
  // Dropped at the camera's spot, not on the grid.
  const Vec3 runner = Minigame::Instance->player->GetTransform().Position();
  EXPECT_LT(glm::length(Vec2(runner.x, runner.z) - Vec2(s.view.target.x, s.view.target.z)), 2.0f);
  w.PressKey(Key::F5);
  ASSERT_TRUE(w.StepUntil([&] { return Active(w) == kEditorScene && CourseEditorScene::Instance; }, 30));
  w.Step();
  EXPECT_EQ(WriteCourseText(Doc().Doc()), before);
  EXPECT_FALSE(Doc().Doc().ready);  // never finished
  EXPECT_EQ(s.selected, "Island2");
  EXPECT_FLOAT_EQ(s.view.yaw, 30.0f);
  // The history came back with it.
  ASSERT_TRUE(Doc().CanUndo());
  w.Frame([](Input& in) {
    in.InjectKey(Key::LeftCtrl, true);
    in.InjectKey(Key::Z, true);
  });
  w.Frame([](Input& in) {
    in.InjectKey(Key::Z, false);
    in.InjectKey(Key::LeftCtrl, false);
  });
  EXPECT_NE(WriteCourseText(Doc().Doc()), before);
}

}  // namespace
}  // namespace romp
