/*
 * Runs a MobileController through whole frames with injected touches, keys and gamepad input, and
 * checks the finger slots it assigns and the static values it writes for movement, camera and
 * jump. ControllerWorld builds the scene, swaps the UI raycast for a plain screen rectangle and
 * queues touches that an input hook delivers during the next step. The control values, the Input
 * state and the raycaster are global, so a world resets the first two when it is built and clears
 * the raycaster and Input when it goes. Tests therefore use one world at a time.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiRaycast.h"
#include "game/characters/MobileController.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Phase = Touch::Phase;

struct TouchEvent {
  int finger;
  Phase phase;
  Vec2 at;
};

// The joystick pad covers the bottom-left corner of a 1920x1080 screen.
const Vec2 kOnPad{150, 950};
const Vec2 kElsewhere{1400, 400};

// The input hook captures this, so an instance must stay where it was constructed.
struct ControllerWorld {
  test::TestWorld world;
  MobileController* controller = nullptr;
  OnScreenJoystick* joystick = nullptr;
  std::vector<TouchEvent> pending;

  explicit ControllerWorld(bool touchMode) {
    Input::Get().Reset();
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
    MobileController::Horizontal = MobileController::Vertical = 0.0f;
    MobileController::Jump = false;
    world.Load("Controls", [&](Scene& s) {
      SceneObject& pad = s.CreateObject("pad");
      pad.SetLayer(Layers::NameToLayer("Joystick"));
      joystick = &pad.AddComponent<OnScreenJoystick>();
      controller = &s.CreateObject("controller").AddComponent<MobileController>();
      controller->isActive = touchMode;
      controller->joystick = joystick;
      controller->captureMouse = false;
    });
    // The raycaster keeps this raw pointer into the scene, so it must not be called once the world
    // is gone.
    SceneObject* pad = &joystick->Owner();
    SetUiRaycaster([pad](Vec2 p) {
      std::vector<UiRaycastHit> hits;
      // Screen y grows downwards. kOnPad (150, 950) meets both conditions, while kElsewhere (1400,
      // 400) meets neither and hits no UI.
      if (p.x < 400 && p.y > 700) hits.push_back({pad});
      return hits;
    });
    world.loop.AddInputHook([this] {
      // Injected from within the loop's input phase, then cleared, so each event arrives in
      // exactly one frame even if the test steps the world directly afterwards.
      for (const TouchEvent& e : pending) Input::Get().InjectTouch(e.finger, e.phase, e.at);
      pending.clear();
    });
  }
  ~ControllerWorld() {
    // The destructor body runs before the members are destroyed, so the raycaster is removed while
    // the pad still exists.
    SetUiRaycaster(nullptr);
    Input::Get().Reset();
  }
  void Frame(std::vector<TouchEvent> events) {
    pending = std::move(events);
    world.Step();
  }
};

TEST(MobileController, FingerSlots) {
  struct FrameStep {
    std::vector<TouchEvent> events;
    // The finger id expected in each slot after the frame, with -1 for a free slot. A step with no
    // events checks that a slot holds without new touches.
    int expectJoystick, expectMain;
  };
  struct Case {
    const char* name;
    std::vector<FrameStep> frames;
  };
  const std::vector<Case> cases = {
      {"joystick finger, then a camera finger, each freed when it ends",
       {{{{0, Phase::Began, kOnPad}}, 0, -1},
        {{{1, Phase::Began, kElsewhere}}, 0, 1},
        {{{0, Phase::Ended, kOnPad}}, -1, 1},
        {{{1, Phase::Ended, kElsewhere}}, -1, -1}}},
      {"a camera finger sliding onto the pad does not take the joystick",
       {{{{0, Phase::Began, kElsewhere}}, -1, 0}, {{{0, Phase::Moved, kOnPad}}, -1, 0}, {{}, -1, 0}}},
      {"a second finger on the pad takes the free joystick slot",
       {{{{0, Phase::Began, kElsewhere}}, -1, 0}, {{{1, Phase::Began, kOnPad}}, 1, 0}}},
      {"a cancelled finger keeps its slot until a reused id ends",
       {{{{0, Phase::Began, kOnPad}}, 0, -1},
        {{{0, Phase::Cancelled, kOnPad}}, 0, -1},
        {{}, 0, -1},
        {{{0, Phase::Began, kElsewhere}}, 0, -1},
        {{{0, Phase::Ended, kElsewhere}}, -1, -1}}},
  };
  for (const Case& c : cases) {
    ControllerWorld w(true);
    int frame = 0;
    for (const FrameStep& f : c.frames) {
      w.Frame(f.events);
      ++frame;
      EXPECT_EQ(w.controller->JoystickFingerId(), f.expectJoystick) << c.name << ", frame " << frame;
      EXPECT_EQ(w.controller->MainFingerId(), f.expectMain) << c.name << ", frame " << frame;
    }
  }
}

TEST(MobileController, JoystickDrivesMovementAlsoInTheFrameOfRelease) {
  ControllerWorld w(true);
  // Sets the stick's value directly; the touch below only serves to claim the joystick slot.
  w.joystick->SetRawValue(0.5f, -0.25f);
  w.Frame({{0, Phase::Began, kOnPad}});
  EXPECT_FLOAT_EQ(MobileController::Horizontal, 0.5f);
  EXPECT_FLOAT_EQ(MobileController::Vertical, -0.25f);
  // The finger ends in this frame, yet the stick must still count. Only the following frame, with
  // no finger left, reads zero.
  w.Frame({{0, Phase::Ended, kOnPad}});
  EXPECT_FLOAT_EQ(MobileController::Horizontal, 0.5f);
  w.Frame({});
  EXPECT_FLOAT_EQ(MobileController::Horizontal, 0.0f);
}

TEST(MobileController, SwipeTurnsTheCameraAndCoastsToAStop) {
  ControllerWorld w(true);
  w.controller->sensitivity = 2.0f;
  w.controller->smooth = 1000.0f;  // k = 1: the values jump to their target
  w.Frame({{3, Phase::Began, kElsewhere}});
  w.Frame({{3, Phase::Moved, kElsewhere + Vec2(1920.0f / 4.0f, 0.0f)}});
  EXPECT_FLOAT_EQ(MobileController::MouseHorizontal, 0.5f);  // a quarter screen at sensitivity 2
  w.Frame({{3, Phase::Ended, kElsewhere + Vec2(1920.0f / 4.0f, 0.0f)}});
  w.controller->smooth = 6.0f;  // k = 0.1 at 60 frames per second
  // Set by hand to give the decay a known start. With no finger down the target is 0, so one frame
  // gives 1 + (0 - 1) * 0.1 = 0.9.
  MobileController::MouseHorizontal = 1.0f;
  w.Frame({});
  EXPECT_NEAR(MobileController::MouseHorizontal, 0.9f, 1e-4f);
}

TEST(MobileController, JumpButtonLastsUntilTheLateStep) {
  ControllerWorld w(true);
  w.world.Step();
  w.controller->PressJump();
  EXPECT_TRUE(MobileController::Jump);
  w.world.Step();
  EXPECT_FALSE(MobileController::Jump);
}

TEST(MobileController, KeyboardModeReadsKeysAndOverwritesPressJump) {
  ControllerWorld w(false);
  w.world.loop.AddInputHook([] {
    // The hook runs every frame but presses the keys only once and never releases them, so later
    // frames see them held.
    if (Time::FrameCount() == 1) {
      Input::Get().InjectKey(Key::Right, true);
      Input::Get().InjectKey(Key::Up, true);
      Input::Get().InjectKey(Key::Space, true);
    }
  });
  w.world.Step();
  EXPECT_FLOAT_EQ(MobileController::Horizontal, 1.0f);
  EXPECT_FLOAT_EQ(MobileController::Vertical, 1.0f);  // the runner caps the length, not the input
  EXPECT_TRUE(MobileController::Jump);
  w.world.Step();
  EXPECT_FALSE(MobileController::Jump);  // holding does not repeat
  // Space is still held but not newly pressed, so the controller's own reading, false, replaces
  // this request during the step.
  w.controller->PressJump();
  w.world.Step();
  EXPECT_FALSE(MobileController::Jump);
}

// Reads the jump request where a runner would: in a per-frame hook after the controller's.
class JumpWatcher : public Behaviour {
 public:
  int jumps = 0;
  // Counts frames rather than presses, so a request that lasted two frames would show up as 2.
  void OnUpdate() override { jumps += MobileController::Jump ? 1 : 0; }
};

TEST(MobileController, AGameControllerDrivesTheSameValues) {
  for (const bool touchMode : {false, true}) {
    ControllerWorld w(touchMode);
    // Created after the controller, so its update comes later in the frame and sees the request
    // before the late step clears it.
    JumpWatcher& watcher = w.world.Active().CreateObject("watcher").AddComponent<JumpWatcher>();
    w.world.loop.AddInputHook([] {
      Input& in = Input::Get();
      if (Time::FrameCount() == 1) {
        in.InjectGamepadConnected(7, true);
        in.InjectGamepadAxis(7, Gamepad::Axis::LeftX, 1.0f);
      }
      // The button is down in frames 4 to 6. The first three steps must count no jump, and the
      // next five cover press, hold and release and must add exactly one.
      in.InjectGamepadButton(7, Gamepad::Button::South, Time::FrameCount() >= 4 && Time::FrameCount() <= 6);
    });
    w.world.Step(3);
    EXPECT_GT(MobileController::Horizontal, 0.9f) << "touch " << touchMode;
    EXPECT_EQ(watcher.jumps, 0) << "touch " << touchMode;
    w.world.Step(5);
    EXPECT_EQ(watcher.jumps, 1) << "touch " << touchMode;  // a held button jumps once
  }
}

}  // namespace
}  // namespace romp
