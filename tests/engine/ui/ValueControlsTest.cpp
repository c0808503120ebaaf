// The slider, the switch and the choice, driven by the mouse and by the directions a focus gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Choice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

namespace romp {
namespace {

// A 1000 x 60 track from x 460 to 1460 at y 540 on a 1920 x 1080 screen.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      Image& track = UiBuilder::CreateImage(canvas.Owner(), "Track", nullptr, Color::White, Vec2(0.5f),
                                            Vec2(0.0f), Vec2(1000, 60));
      slider = &track.Owner().AddComponent<Slider>();
      RectTransform& fill =
          UiBuilder::CreateElement(track.Owner(), "Fill", Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
      // The fill spans the track's full height and starts with no width. The slider widens it by
      // moving anchorMax.x to the value's fraction, so its own size stays zero.
      fill.anchorMax = Vec2(0.0f, 1.0f);
      RectTransform& handle =
          UiBuilder::CreateElement(track.Owner(), "Handle", Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(40));
      slider->fillRect = &fill;
      slider->handleRect = &handle;
      // Changes and commits are kept apart: a drag reports each new value as a change, but only
      // the release commits.
      slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
      slider->onCommit.AddListener([this](float v) { commits.push_back(v); });
    });
    ui.Frame();
  }
  // A screen point at a fraction of the track, deliberately not clamped: 0.25 gives x 710, and 1.4
  // gives 1860, which is past the track's end at 1460 but still on the screen.
  Vec2 At(float fraction) const { return Vec2(460.0f + 1000.0f * fraction, 540.0f); }

  test::UiWorld ui;
  Slider* slider = nullptr;
  std::vector<float> changes, commits;
};

TEST_F(SliderTest, APressSetsTheValueWhereItLandsADragFollowsAndTheReleaseCommitsOnce) {
  ui.MouseDown(At(0.25f));
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
  ui.MouseMove(At(0.5f));
  ui.MouseMove(At(1.4f));  // past the end: held at the end
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_TRUE(commits.empty()) << "still held";
  // The release lands elsewhere than the last move, so the value first follows to 0.75 and that is
  // what gets committed, not the 1.0 held before.
  ui.MouseUp(At(0.75f));
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
  // One change each for 0.25, 0.5, 1.0 and 0.75.
  ASSERT_EQ(changes.size(), 4u);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_NEAR(commits[0], 0.75f, 1e-3f);
  // The fill reaches the value and the handle sits on it.
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.75f, 1e-3f);
  EXPECT_NEAR(slider->handleRect->ScreenCenter().x, At(0.75f).x, 1.0f);
  // A press and release on the same value changes and commits nothing.
  ui.Click(At(0.75f));
  // The release commits only if the value differs from the one before the press.
  EXPECT_EQ(commits.size(), 1u);
}

TEST_F(SliderTest, DirectionsStepOnTheGridWithinTheRange) {
  const struct {
    float min, max, step, start;
    bool whole;
    Vec2 direction;
    float expected;
    // Whether OnMove used the direction. It is true even at the end of the range, where the value
    // cannot move; false leaves the direction to the focus.
    bool taken;
  } cases[] = {
      {0, 1, 0.1f, 0.37f, false, Vec2(1, 0), 0.5f, true},  // 0.37 is step 4 of the grid: on to 5
      {0, 1, 0.1f, 0.37f, false, Vec2(-1, 0), 0.3f, true},
      {0, 1, 0.1f, 0.98f, false, Vec2(1, 0), 1.0f, true},  // held at the end
      {0, 1, 0.1f, 0.0f, false, Vec2(-1, 0), 0.0f, true},
      {0, 1, 0.1f, 0.5f, false, Vec2(0, 1), 0.5f, false},  // up and down are the focus's
      {1, 10, 1.0f, 3.0f, true, Vec2(1, 0), 4.0f, true},
      {10, 0, 1.0f, 3.0f, true, Vec2(1, 0), 2.0f, true},  // reversed: right goes towards the max, 0
  };
  for (const auto& c : cases) {
    // The range and step are set before the start value, so that SetValue works with this case's
    // limits and not with those of the case before. For the step left from 0.37: 3.7 steps round
    // to 4, and one less is 3, or 0.3.
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->step = c.step;
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.start, false);
    commits.clear();
    EXPECT_EQ(slider->OnMove(c.direction), c.taken);
    EXPECT_NEAR(slider->Value(), c.expected, 1e-4f) << c.start;
    // A direction commits at once, as it has no release to wait for, but a step that leaves the
    // value where it was commits nothing. At 0 going left, the move is taken and the count stays
    // 0.
    EXPECT_EQ(commits.size(), c.expected != c.start ? 1u : 0u) << c.start;
  }
  // A disabled slider refuses even a direction along its own axis.
  slider->SetInteractable(false);
  EXPECT_FALSE(slider->OnMove(Vec2(1, 0)));
}

TEST(ValueControls, ASwitchFlipsOnPressAndSetsOnLeftAndRight) {
  test::UiWorld ui;
  Toggle* toggle = nullptr;
  std::vector<bool> seen;
  int clicks = 0;
  ui.Load([&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    Image& box = UiBuilder::CreateImage(canvas.Owner(), "Switch", nullptr, Color::White, Vec2(0.5f),
                                        Vec2(0.0f), Vec2(200, 100));
    toggle = &box.Owner().AddComponent<Toggle>();
    // The toggle shows and hides this object to match its state; it starts off, so the mark is
    // hidden after the first frame.
    toggle->checkmark =
        &UiBuilder::CreateElement(box.Owner(), "Mark", Vec2(0.5f), Vec2(0.0f), Vec2(50)).Owner();
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle->onClick.AddListener([&] { ++clicks; });
  });
  ui.Frame();
  EXPECT_FALSE(toggle->checkmark->ActiveSelf());
  ui.Click(Vec2(960, 540));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->checkmark->ActiveSelf());
  // Press acts like a click: it flips the switch, here back to off, and counts as a click. The
  // directions below set a fixed state instead, right for on and left for off.
  toggle->Press();
  EXPECT_TRUE(toggle->OnMove(Vec2(1, 0)));
  EXPECT_TRUE(toggle->OnMove(Vec2(1, 0)));  // already on: no change
  EXPECT_TRUE(toggle->OnMove(Vec2(-1, 0)));
  EXPECT_FALSE(toggle->OnMove(Vec2(0, -1)));
  // In turn: the click, Press, the first right and the left. The second right finds the switch
  // already on and reports nothing.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  // The mouse click and Press; directions change the value without raising onClick.
  EXPECT_EQ(clicks, 2);
}

TEST(ValueControls, AChoiceTurnsBothWaysWrapsRoundAndShowsItsOption) {
  test::UiWorld ui;
  Choice* choice = nullptr;
  Text* label = nullptr;
  std::vector<int> seen;
  ui.Load([&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    Image& box = UiBuilder::CreateImage(canvas.Owner(), "Choice", nullptr, Color::White, Vec2(0.5f),
                                        Vec2(0.0f), Vec2(600, 100));
    choice = &box.Owner().AddComponent<Choice>();
    label = &UiBuilder::CreateText(box.Owner(), "Label", "", 40, Color::Black, Vec2(0.5f), Vec2(0.0f),
                                   Vec2(400, 80));
    // The label covers the middle of the box; with this off, the pointer passes through it to the
    // choice beneath.
    label->raycastTarget = false;
    choice->label = label;
    choice->options = {"30", "60", "120"};
    choice->onValueChanged.AddListener([&](int i) { seen.push_back(i); });
  });
  ui.Frame();
  EXPECT_EQ(label->GetText(), "30");
  // The box spans x 660 to 1260, so its left third ends at 860. 1200 and 960 lie beyond that and
  // go forward, while 700 lies within it and goes back.
  ui.Click(Vec2(1200, 540));  // right part: on
  ui.Click(Vec2(960, 540));   // middle: on
  ui.Click(Vec2(700, 540));   // left third: back
  choice->Press();
  EXPECT_TRUE(choice->OnMove(Vec2(1, 0)));   // from the last round to the first
  EXPECT_TRUE(choice->OnMove(Vec2(-1, 0)));  // and back past it
  EXPECT_FALSE(choice->OnMove(Vec2(0, 1)));
  // From option 0: on to 1, on to 2, back to 1, Press on to 2, right wraps to 0 and left wraps to
  // 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 0, 2}));
  EXPECT_EQ(label->GetText(), "120");
  // Replacing the texts keeps index 2 and refreshes the label, without calling the listener.
  choice->SetOptions({"treinta", "sesenta", "ciento veinte"});
  EXPECT_EQ(label->GetText(), "ciento veinte");
  EXPECT_EQ(seen.size(), 6u) << "new texts are no choice of the player's";
}

}  // namespace
}  // namespace romp
