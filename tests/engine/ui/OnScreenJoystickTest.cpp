// The on-screen joystick: the handle follows the pointer that pressed the pad within its radius,
// values per axis with snapping, and back to zero on release.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRaycast.h"
#include "UiTestWorld.h"

namespace romp {
namespace {

// A pad of 400 UI units centred at (400, 700) on 1920 x 1080; its handle moves up to 100 units.
class Stick : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      // Anchored to the top left corner, the pad covers 200..600 x 500..900.
      stick = &UiBuilder::CreateJoystick(canvas.Owner(), "Joystick", Vec2(0.0f), Vec2(200, 500), 400.0f);
      // Half the distance from the centre to the pad's edge, so full deflection is reached well
      // inside the pad.
      stick->movementRange = 100.0f;
    });
  }
  void Drag(int finger, Vec2 to) { ui.Finger(finger, Touch::Phase::Moved, to); }
  test::UiWorld ui;
  OnScreenJoystick* stick = nullptr;
  const Vec2 centre{400, 700};
};

// The offset counts y downwards like the screen, while the vertical value counts upwards, so the
// signs differ: 50 pixels up is -50 in the offset and 0.5 in the value.
struct DragCase {
  const char* name;
  Vec2 offset;  // pixels from the pad's centre, y down
  bool snapX, snapY;
  float horizontal, vertical;
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class StickDrag : public Stick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StickDrag, ValuesFollowTheHandle) {
  const DragCase& c = GetParam();
  stick->snapX = c.snapX;
  stick->snapY = c.snapY;
  // A press in the exact centre must not move the stick by itself.
  ui.Finger(1, Touch::Phase::Began, centre);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  Drag(1, centre + c.offset);
  EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-4f);
  // The finger lifts where it was dragged to, not at the centre, so the zeros below can only come
  // from the release.
  ui.Finger(1, Touch::Phase::Ended, centre + c.offset);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0.0f));
}

// An offset of (300, -400) is 500 long and is cut to 100 along its direction, giving (60, -80) and
// so 0.6 and 0.8. Snapping goes to the nearest whole value per axis: 0.6 becomes 1 and 0.4 becomes
// 0. With both axes snapped, (-70, -70) gives -1 and 1, so the pair may be longer than one. The
// case names become test names and must stay unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, StickDrag,
    ::testing::Values(DragCase{"Right", {100, 0}, false, false, 1.0f, 0.0f},
                      DragCase{"HalfUp", {0, -50}, false, false, 0.0f, 0.5f},
                      DragCase{"DownLeft", {-30, 40}, false, false, -0.3f, -0.4f},
                      DragCase{"PastTheRimStopsAtLengthOne", {300, -400}, false, false, 0.6f, 0.8f},
                      DragCase{"FarOutsideThePad", {900, 0}, false, false, 1.0f, 0.0f},
                      DragCase{"SnapXRoundsUp", {60, -20}, true, false, 1.0f, 0.2f},
                      DragCase{"SnapXDeadMiddle", {40, -20}, true, false, 0.0f, 0.2f},
                      DragCase{"SnapYRoundsDown", {20, 70}, false, true, 0.2f, -1.0f},
                      DragCase{"SnapBoth", {-70, -70}, true, true, -1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stick, TheHandleMovesWithThePointerInsideTheRange) {
  ui.MouseDown(centre);
  // This offset is exactly 100 long, the furthest the handle goes without being cut short.
  ui.MouseMove(centre + Vec2(60, -80));
  EXPECT_NEAR(stick->handle->anchoredPosition.x, 60.0f, 1e-3f);
  EXPECT_NEAR(stick->handle->anchoredPosition.y, -80.0f, 1e-3f);
  ui.MouseMove(centre + Vec2(0, 500));
  EXPECT_NEAR(stick->handle->anchoredPosition.y, 100.0f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-4f);
  ui.MouseUp(centre + Vec2(0, 500));
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(Stick, OnlyTheFingerThatPressedItMovesIt) {
  ui.Finger(0, Touch::Phase::Began, centre);
  ui.Finger(5, Touch::Phase::Began, Vec2(1500, 300));  // a camera finger
  Drag(5, Vec2(1600, 300));
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  // If this finger took over, the value would jump to 0.9.
  ui.Finger(6, Touch::Phase::Began, centre + Vec2(90, 0));  // a second finger on the pad is ignored
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  // Lifting the ignored finger must not release the stick; the next drag shows that finger 0 still
  // holds it.
  ui.Finger(6, Touch::Phase::Ended, centre + Vec2(90, 0));
  Drag(0, centre + Vec2(-50, 0));
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
  ui.Finger(5, Touch::Phase::Ended, Vec2(1600, 300));
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
}

TEST_F(Stick, ItsElementsAreOnTheJoystickLayer) {
  const int layer = Layers::NameToLayer("Joystick");
  const auto hits = RaycastUi(centre);
  ASSERT_EQ(hits.size(), 2u);  // the handle over the pad
  for (const auto& h : hits) EXPECT_EQ(h.object->Layer(), layer) << h.object->name;
  // At 190 from the centre only the pad is hit, as the handle does not reach that far; 210 is past
  // the pad's half width of 200.
  EXPECT_TRUE(RaycastUi(centre + Vec2(190, 0)).size() == 1u);
  EXPECT_TRUE(RaycastUi(centre + Vec2(210, 0)).empty());
}

TEST_F(Stick, HidingItLetsGo) {
  ui.Finger(0, Touch::Phase::Began, centre);
  Drag(0, centre + Vec2(100, 0));
  // No finger is lifted here, so the stick has to reset itself when it is switched off.
  stick->Owner().SetActive(false);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
}  // namespace romp
