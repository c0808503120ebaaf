// Pointers against the UI: ray casts front to back with layers, clicks that count only when released
// over the control pressed, state looks, touches, and the UI running before the behaviours' frame.
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRaycast.h"
#include "UiTestWorld.h"

namespace romp {
namespace {

// Layout on 1920 x 1080 (UI units are pixels): a back panel at the centre, a front panel over its
// right half on the joystick layer, a label over all that lets pointers through, an overlay
// canvas over the left edge, and a button at the bottom.
class Pointers : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      back = &UiBuilder::CreateImage(canvas.Owner(), "Back", nullptr, Color::White, Vec2(0.5f), Vec2(0.0f),
                                     Vec2(600, 400));  // 660..1260 x 340..740
      front = &UiBuilder::CreateImage(back->Owner(), "Front", nullptr, Color::Gray, Vec2(1.0f, 0.5f), Vec2(0.0f),
                                      Vec2(300, 400));  // 960..1260
      front->Owner().SetLayer(Layers::NameToLayer("Joystick"));
      UiBuilder::CreateText(canvas.Owner(), "Label", "label", 40, Color::Black, Vec2(0.5f), Vec2(0.0f),
                            Vec2(1920, 1080));
      Canvas& overlay = UiBuilder::CreateCanvas(scene, "Overlay", 10);
      edge = &UiBuilder::CreateImage(overlay.Owner(), "Edge", nullptr, Color::Red, Vec2(0.0f, 0.5f), Vec2(0.0f),
                                     Vec2(700, 1080));  // 0..700
      button = &UiBuilder::CreateButton(canvas.Owner(), "Button", "Go", Color::Blue, Vec2(0.5f, 1.0f),
                                        Vec2(0.0f, -40.0f), Vec2(300, 100));  // 810..1110 x 940..1040
      button->onClick.AddListener([this] {
        ++clicks;
        clickFrame = Time::FrameCount();
      });
      other = &UiBuilder::CreateButton(canvas.Owner(), "Other", "No", Color::Red, Vec2(0.5f, 1.0f),
                                       Vec2(540.0f, -40.0f), Vec2(300, 100));  // 1350..1650 x 940..1040
      other->onClick.AddListener([this] { ++otherClicks; });
    });
  }
  test::UiWorld ui;
  Image *back = nullptr, *front = nullptr, *edge = nullptr;
  Button* button = nullptr;
  Button* other = nullptr;
  int clicks = 0, otherClicks = 0;
  int64_t clickFrame = -1;
  const Vec2 onButton{960, 990}, onOther{1500, 990}, offButton{1700, 990};
};

std::vector<std::string> Names(const std::vector<UiRaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.object->name);
  return out;
}

TEST_F(Pointers, RayCastReturnsEveryElementUnderThePointFrontToBackWithItsLayer) {
  const auto hits = RaycastUi(Vec2(1000, 500));
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front", "Back"}));  // the label lets pointers through
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->Layer(), Layers::NameToLayer("Joystick"));
  EXPECT_EQ(hits[1].object->Layer(), Layers::UI);
  EXPECT_EQ(hits[0].graphic, front);
  // The overlay canvas sorts in front of the first one.
  EXPECT_EQ(Names(RaycastUi(Vec2(680, 500))), (std::vector<std::string>{"Edge", "Back"}));
  EXPECT_TRUE(RaycastUi(Vec2(1700, 100)).empty());
  front->Owner().SetActive(false);
  EXPECT_EQ(Names(RaycastUi(Vec2(1000, 500))), (std::vector<std::string>{"Back"}));
  back->raycastTarget = false;
  EXPECT_TRUE(RaycastUi(Vec2(1000, 500)).empty());
}

TEST_F(Pointers, RayCastFollowsTheScreenSize) {
  ui.world.platform.SetScreen({1280, 720, 60, 1.0f});
  // The front panel's left edge, 960 UI units, is now at 640 pixels.
  EXPECT_EQ(Names(RaycastUi(Vec2(641, 300))), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(Names(RaycastUi(Vec2(639, 300))), (std::vector<std::string>{"Back"}));
}

TEST_F(Pointers, AClickRunsTheActionsOnceOnRelease) {
  ui.MouseDown(onButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
  ui.MouseUp(onButton);
  EXPECT_EQ(clicks, 1);
  ui.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, AClickCountsOnlyWhenReleasedOverTheButtonItWentDownOn) {
  ui.MouseDown(onButton);
  ui.MouseMove(offButton);
  EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);  // slid off: no pressed look
  ui.MouseUp(offButton);
  EXPECT_EQ(clicks, 0);
  // Down elsewhere and up over the button is no click either.
  ui.MouseDown(offButton);
  ui.MouseUp(onButton);
  EXPECT_EQ(clicks, 0);
  // Nor is a press on one button released over another, for either of them.
  ui.MouseDown(onButton);
  ui.MouseUp(onOther);
  ui.MouseDown(onOther);
  ui.MouseUp(onButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);
  // Sliding off and back before the release still clicks.
  ui.MouseDown(onButton);
  ui.MouseMove(offButton);
  ui.MouseMove(onButton);
  ui.MouseUp(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, AButtonThatIsNotInteractableShowsItsOwnLookAndDoesNothing) {
  const Image* image = button->Owner().GetComponent<Image>();
  ui.MouseMove(onButton);
  EXPECT_EQ(button->CurrentState(), Selectable::State::Highlighted);
  button->SetInteractable(false);
  ui.Frame();
  EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
  EXPECT_EQ(image->StateTint(), button->disabledColor);
  ui.Click(onButton);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  ui.Frame();
  ui.Click(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, AFingerTapClicksAndTheUiRunsBeforeTheBehaviours) {
  // A behaviour that looks at the click count in its frame hook.
  struct Watcher : Behaviour {
    const int* clicks = nullptr;
    int64_t sawFrame = -1;
    void OnUpdate() override {
      if (*clicks > 0 && sawFrame < 0) sawFrame = Time::FrameCount();
    }
  };
  Watcher& watcher = ui.world.Active().CreateObject("Watcher").AddComponent<Watcher>();
  watcher.clicks = &clicks;
  ui.Finger(2, Touch::Phase::Began, onButton);
  ui.Finger(2, Touch::Phase::Ended, onButton);
  ASSERT_EQ(clicks, 1);
  EXPECT_EQ(watcher.sawFrame, clickFrame);
  // A cancelled touch is no click.
  ui.Finger(3, Touch::Phase::Began, onButton);
  ui.Finger(3, Touch::Phase::Cancelled, onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, PressesOnAChildGoToTheControlAboveIt) {
  Image& icon = UiBuilder::CreateImage(button->Owner(), "Icon", nullptr, Color::White, Vec2(0.0f, 0.5f),
                                       Vec2(10.0f, 0.0f), Vec2(40.0f));
  ASSERT_TRUE(icon.raycastTarget);
  ui.Click(Vec2(830, 990));  // on the icon
  EXPECT_EQ(clicks, 1);
}

TEST(ActionList, AnActionThatClearsTheListDoesNotStopTheRunningCall) {
  ActionList<int> list;
  std::vector<int> seen;
  list.AddListener([&](int v) {
    seen.push_back(v);
    list.RemoveAllListeners();
  });
  list.AddListener([&](int v) { seen.push_back(v * 10); });
  list.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 30}));
  EXPECT_EQ(list.ListenerCount(), 0u);
  list.Invoke(4);
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace romp
