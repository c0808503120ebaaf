/*
 * Feeds made-up key, mouse, touch and controller events into the shared Input object and checks
 * what a game would read back in the same frame and the next ones. The usual rhythm is BeginFrame,
 * then injections, then queries: BeginFrame ends the one-frame facts such as edges, typed text and
 * deltas, while held state carries on. The later tests go one layer further out and hand SDL
 * events to the adapter, which turns them into the same injections after converting units and ids.
 * Input and Settings outlive each test, so the fixtures reset or restore them on both sides.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/backend/SdlInputAdapter.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A full copy of the settings is kept, so a test may change any of them freely and TearDown
    // puts back the values found here.
    saved_ = Settings::Get();
    in.Reset();
  }
  void TearDown() override {
    Settings::Get() = saved_;
    in.Reset();
  }
  Input& in = Input::Get();

 private:
  Settings saved_;
};

// --- Keys ---

struct KeyFrame {
  std::vector<std::pair<bool, bool>> events;  // (down, repeat) injected in this frame
  // What the three queries must answer once this frame's events are in: held is the state after
  // the last event, while down and up say whether an edge happened at all during the frame.
  bool held, down, up;
};
struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

// A key pressed and released between two frames ends up not held, yet both edges must show, or a
// fast press would be lost to code that polls once per frame.
TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  const KeyCase cases[] = {
      {"press, hold, release",
       {{{{true, false}}, true, true, false},
        {{}, true, false, false},
        {{{false, false}}, false, false, true},
        {{}, false, false, false}}},
      {"auto-repeat is no new press",
       {{{{true, false}}, true, true, false}, {{{true, true}, {true, true}}, true, false, false}}},
      {"down and up inside one frame show both edges",
       {{{{true, false}, {false, false}}, false, true, true}, {{}, false, false, false}}},
      {"an up without a down is nothing", {{{{false, false}}, false, false, false}}},
  };
  for (const KeyCase& c : cases) {
    in.Reset();
    int frame = 0;
    for (const KeyFrame& f : c.frames) {
      // Edges are cleared here, so the events must come after this call. Injected before it, a
      // press would already have lost its down edge when the queries run.
      in.BeginFrame();
      for (auto [down, repeat] : f.events) in.InjectKey(Key::Space, down, repeat);
      EXPECT_EQ(in.GetKey(Key::Space), f.held) << c.name << ", frame " << frame;
      EXPECT_EQ(in.GetKeyDown(Key::Space), f.down) << c.name << ", frame " << frame;
      EXPECT_EQ(in.GetKeyUp(Key::Space), f.up) << c.name << ", frame " << frame;
      // A key that received no events must stay untouched by the traffic on Space.
      EXPECT_FALSE(in.GetKey(Key::Enter)) << c.name;
      ++frame;
    }
  }
}

// GetKeyRepeat is true for the first press and for auto-repeats, so a text field can delete on
// both. GetKeyDown answers to the first press alone, which keeps a held key from triggering an
// action again.
TEST_F(InputTest, RepeatReadsForTextEditingOnly) {
  in.BeginFrame();
  in.InjectKey(Key::Backspace, true);
  EXPECT_TRUE(in.GetKeyRepeat(Key::Backspace));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyRepeat(Key::Backspace));
  in.InjectKey(Key::Backspace, true, true);
  EXPECT_TRUE(in.GetKeyRepeat(Key::Backspace));
  EXPECT_FALSE(in.GetKeyDown(Key::Backspace));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  // The loop starts at 1 and so leaves out the key with value 0. A key added to the enum is
  // covered without a change here, as long as kKeyCount grows with it.
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // Lookup also takes other spellings than the enum's, such as lower case and "Return" for Enter.
  // An unknown name gives an empty result, not some default key.
  EXPECT_EQ(KeyFromName("space"), Key::Space);
  EXPECT_EQ(KeyFromName("Return"), Key::Enter);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_FALSE(KeyFromName("Spacebar"));
}

TEST_F(InputTest, TypedTextAndWheelBelongToOneFrame) {
  in.BeginFrame();
  // Several events in one frame add up: the text pieces are joined in order, and the wheel steps
  // sum to 1 + 2 = 3. The next BeginFrame empties both.
  in.InjectText("hé");
  in.InjectText("llo");
  in.InjectMouseWheel({0.0f, 1.0f});
  in.InjectMouseWheel({0.0f, 2.0f});
  EXPECT_EQ(in.TypedText(), "héllo");
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 3.0f);
  in.BeginFrame();
  EXPECT_EQ(in.TypedText(), "");
  EXPECT_FLOAT_EQ(in.MouseWheel().y, 0.0f);
}

// --- Touches ---

TEST_F(InputTest, TouchPhasesFromBeganToGone) {
  in.BeginFrame();
  in.InjectTouch(4, TouchPhase::Began, {100, 200});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.Touches()[0].fingerId, 4);

  in.BeginFrame();
  // A finger that sends no event during a frame turns from Began to Stationary by itself.
  EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Stationary);

  in.BeginFrame();
  in.InjectTouch(4, TouchPhase::Moved, {110, 190});
  in.InjectTouch(4, TouchPhase::Moved, {130, 180});
  EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.FindTouch(4)->position, Vec2(130, 180));
  // The delta spans the whole frame, not the last event: from (100, 200) to (130, 180) is (30,
  // -20), although two moves arrived.
  EXPECT_EQ(in.FindTouch(4)->deltaPosition, Vec2(30, -20));

  in.BeginFrame();
  in.InjectTouch(4, TouchPhase::Moved, {130, 180});  // a move to where it is: no movement
  EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in.FindTouch(4)->deltaPosition, Vec2(0, 0));

  in.BeginFrame();
  in.InjectTouch(4, TouchPhase::Ended, {130, 180});
  // A lifted finger stays in the list for the frame in which it ends, so readers can see the Ended
  // phase. PointerHeld is already false by then, and the next BeginFrame removes the touch.
  ASSERT_NE(in.FindTouch(4), nullptr);
  EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Ended);
  EXPECT_FALSE(in.PointerHeld());

  in.BeginFrame();
  EXPECT_EQ(in.FindTouch(4), nullptr);
  EXPECT_EQ(in.TouchCount(), 0);
}

// Began and Ended arrive in one frame, but a touch has a single phase at a time. The end is
// therefore held back one frame: the readings are Began, then Ended, then no touch.
TEST_F(InputTest, QuickTapStillReadsBeganThenEnded) {
  std::vector<std::optional<TouchPhase>> seen;
  in.BeginFrame();
  in.InjectTouch(0, TouchPhase::Began, {5, 5});
  in.InjectTouch(0, TouchPhase::Ended, {5, 5});
  for (int f = 0; f < 3; ++f) {
    const Touch* t = in.FindTouch(0);
    // The phase is copied out before BeginFrame, which changes or removes the touch behind the
    // pointer.
    seen.push_back(t ? std::optional(t->phase) : std::nullopt);
    in.BeginFrame();
  }
  EXPECT_EQ(seen,
            (std::vector<std::optional<TouchPhase>>{TouchPhase::Began, TouchPhase::Ended, std::nullopt}));
}

// The old touch still owns id 1 during its Cancelled frame, so the new Began waits for the next
// frame. Otherwise the list would hold two touches with one id, or the cancel would never be seen.
TEST_F(InputTest, FingerIdReusedInItsEndFrameBeginsNextFrame) {
  in.BeginFrame();
  in.InjectTouch(1, TouchPhase::Began, {0, 0});
  in.BeginFrame();
  in.InjectTouch(1, TouchPhase::Cancelled, {0, 0});
  in.InjectTouch(1, TouchPhase::Began, {50, 50});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Cancelled);
  // Id 1 is still taken, and 0 is the smallest id not in use.
  EXPECT_EQ(in.FreeFingerId(), 0);
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(in.FindTouch(1)->position, Vec2(50, 50));
}

TEST_F(InputTest, TouchesKeepTheOrderTheyBegan) {
  in.BeginFrame();
  in.InjectTouch(7, TouchPhase::Began, {1, 1});
  in.InjectTouch(2, TouchPhase::Began, {2, 2});
  in.BeginFrame();
  // The ended touch 7 keeps its place at the front for its last frame, and the new finger 5 goes
  // to the back, so indices do not shift while the frame is being read.
  in.InjectTouch(7, TouchPhase::Ended, {1, 1});
  in.InjectTouch(5, TouchPhase::Began, {3, 3});
  std::vector<int> ids;
  for (const Touch& t : in.Touches()) ids.push_back(t.fingerId);
  EXPECT_EQ(ids, (std::vector<int>{7, 2, 5}));
}

TEST_F(InputTest, MouseAsTouchPlaysFingerZeroOnlyWithTheSetting) {
  for (bool setting : {false, true}) {
    in.Reset();
    Settings::Get().mouseAsTouch = setting;
    in.BeginFrame();
    // The move comes before the press, because the played finger begins at the current mouse
    // position.
    in.InjectMouseMove({40, 60});
    in.InjectMouseButton(MouseButton::Left, true);
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
    ASSERT_EQ(in.TouchCount(), setting ? 1 : 0);
    if (!setting) continue;
    EXPECT_EQ(in.Touches()[0].fingerId, 0);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, Vec2(40, 60));

    in.BeginFrame();
    in.InjectMouseMove({45, 50});
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(0)->deltaPosition, Vec2(5, -10));
    // Playing a finger does not use up the mouse: both report the same movement, (45 - 40, 50 -
    // 60) = (5, -10).
    EXPECT_EQ(in.MouseDelta(), Vec2(5, -10));

    in.BeginFrame();
    in.InjectMouseButton(MouseButton::Left, false);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    in.BeginFrame();
    in.InjectMouseMove({0, 0});  // moving with the button up plays no finger
    EXPECT_EQ(in.TouchCount(), 0);
  }
}

// --- Axes ---

TEST_F(InputTest, MovementAxesFromKeys) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  // Opposite keys cancel to 0, and two keys for the same direction count once: A with Left gives
  // -1, not -2.
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::Left}, -1, 0},
      {{Key::W}, 0, 1},
      {{Key::Down}, 0, -1},
      {{Key::Right, Key::Up}, 1, 1},
      {{Key::A, Key::D}, 0, 0},
      {{Key::A, Key::Left}, -1, 0},
      {{Key::S, Key::W, Key::Right}, 1, 0},
  };
  for (const Case& c : cases) {
    in.Reset();
    in.BeginFrame();
    std::string label;
    for (Key k : c.held) {
      in.InjectKey(k, true);
      label += std::string(KeyName(k)) + " ";
    }
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), c.horizontal) << label;
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), c.vertical) << label;
  }
}

TEST_F(InputTest, LeftStickThroughTheDeadZone) {
  // The dead zone works on the distance from the centre, not on each axis. For (0.3, -0.4) the
  // radius is 0.5, which becomes (0.5 - 0.2) / 0.8 = 0.375. Along the direction (0.6, -0.8) that
  // gives 0.225 and, with y turned over, 0.3.
  struct Case {
    float rawX, rawY;  // as the pad reports them: y down
    float horizontal, vertical;
  };
  const Case cases[] = {
      {0.15f, 0.0f, 0.0f, 0.0f},  // inside the dead zone
      {0.6f, 0.0f, 0.5f, 0.0f},   // (0.6 - 0.2) / 0.8
      {1.0f, 0.0f, 1.0f, 0.0f},    {-1.0f, 0.0f, -1.0f, 0.0f},
      {0.0f, -1.0f, 0.0f, 1.0f},    // pushed up is forward
      {0.1f, 0.1f, 0.0f, 0.0f},     // 0.14 from centre
      {0.3f, -0.4f, 0.225f, 0.3f},  // radius 0.5 -> 0.375, same direction
  };
  for (const Case& c : cases) {
    in.Reset();
    // An axis event is enough to make pad 3 known; no connect event has to come first.
    in.InjectGamepadAxis(3, Gamepad::Axis::LeftX, c.rawX);
    in.InjectGamepadAxis(3, Gamepad::Axis::LeftY, c.rawY);
    EXPECT_NEAR(in.GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.rawX << "," << c.rawY;
    EXPECT_NEAR(in.GetAxis("Vertical"), c.vertical, 1e-5f) << c.rawX << "," << c.rawY;
  }
  // Keys and stick together stay within -1..1.
  in.InjectKey(Key::D, true);
  // D alone already gives 1, so adding the stick would pass the limit without a clamp.
  in.InjectGamepadAxis(3, Gamepad::Axis::LeftX, 1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseAxesFollowSensitivityAndInvertY) {
  struct Case {
    float sensitivity;
    bool invertY;
    float mouseX, mouseY;
  };
  // The mouse moves 10 px right and 20 px up (y down on screen); 0.1 units per pixel.
  const Case cases[] = {
      {1.0f, false, 1.0f, 2.0f},
      {2.0f, false, 2.0f, 4.0f},
      {0.5f, true, 0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    in.Reset();
    Settings::Get().mouseSensitivity = c.sensitivity;
    Settings::Get().invertY = c.invertY;
    in.BeginFrame();
    in.InjectMouseMove({100, 100});
    // The jump to the starting point gets a frame of its own, so its delta is gone before the
    // measured moves. Those add up to 10 px right and 20 px up: 10 * 0.1 = 1.0 and 20 * 0.1 = 2.0
    // at sensitivity 1.
    in.BeginFrame();
    in.InjectMouseMove({105, 90});
    in.InjectMouseMove({110, 80});
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), c.mouseX) << c.sensitivity << (c.invertY ? " inverted" : "");
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), c.mouseY) << c.sensitivity << (c.invertY ? " inverted" : "");
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
  }
}

TEST_F(InputTest, RightStickTurnsAtARatePerSecondScaledByItsOwnSensitivity) {
  Settings::Get().stickSensitivity = 2.0f;
  Settings::Get().mouseSensitivity = 7.0f;  // the mouse's own: no part of the stick's turn
  Settings::Get().invertY = true;
  // Unlike the mouse, which reports a distance, a stick reports a position. Its turn is therefore
  // a rate times the frame's unscaled time, here times the stick sensitivity of 2.
  const float perFrame = in.Tuning().stickTurnRate * Time::UnscaledDeltaTime() * 2.0f;
  in.InjectGamepadAxis(0, Gamepad::Axis::RightX, 1.0f);
  EXPECT_NEAR(in.GetAxis("Mouse X"), perFrame, 1e-5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), 0.0f);
  in.InjectGamepadAxis(0, Gamepad::Axis::RightX, 0.0f);
  in.InjectGamepadAxis(0, Gamepad::Axis::RightY, 1.0f);  // pulled back: downwards, inverted to up
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_NEAR(in.GetAxis("Mouse Y"), perFrame, 1e-5f);
  // Diagonal: the stick's reach is a circle, not a square.
  in.InjectGamepadAxis(0, Gamepad::Axis::RightX, 1.0f);
  // Both raw axes at 1 make a length of 1.414, which is cut back to 1, so each axis keeps
  // sqrt(0.5), about 0.707 of the full turn.
  EXPECT_NEAR(in.GetAxis("Mouse X"), perFrame * std::sqrt(0.5f), 1e-5f);
}

TEST_F(InputTest, AxisOverrideHoldsUntilCleared) {
  in.InjectKey(Key::Right, true);
  // An override beats the held Right key, lasts across BeginFrame, and may name an axis that
  // nothing else feeds. Once cleared, the key still held shows through again as 1.
  in.SetAxisOverride("Horizontal", -0.25f);
  in.SetAxisOverride("Throttle", 0.75f);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.25f);
  EXPECT_FLOAT_EQ(in.GetAxis("Throttle"), 0.75f);
  in.ClearAxisOverride("Horizontal");
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("No Such Axis"), 0.0f);
}

// --- Game controllers ---

// The hints on screen follow what the player touched last; resting hands and drifting sticks do not count.
TEST_F(InputTest, TheLastDeviceUsedIsWhatThePlayerLastReallyTouched) {
  // The steps run as one sequence on shared state, so their order matters: a step that must not
  // count is checked against the device left by the step before it.
  const struct {
    const char* name;
    void (*act)(Input&);
    InputDevice expected;
  } steps[] = {
      {"a pad button", [](Input& in) { in.InjectGamepadButton(2, Gamepad::Button::South, true); },
       InputDevice::Gamepad},
      {"the mouse trembling",
       [](Input& in) {
         // One pixel of motion is too little to switch the device, while the 30 pixels in a later
         // step are enough.
         in.InjectMouseMotion({10, 10}, {1, 0});
       },
       InputDevice::Gamepad},
      {"a key", [](Input& in) { in.InjectKey(Key::W, true); }, InputDevice::KeyboardMouse},
      {"a stick drifting", [](Input& in) { in.InjectGamepadAxis(2, Gamepad::Axis::LeftX, 0.15f); },
       InputDevice::KeyboardMouse},
      {"a stick pushed", [](Input& in) { in.InjectGamepadAxis(2, Gamepad::Axis::RightY, -0.8f); },
       InputDevice::Gamepad},
      {"a finger",
       [](Input& in) {
         in.InjectTouch(0, Touch::Phase::Began, {50, 50});
       },
       InputDevice::Touch},
      {"the mouse moved",
       [](Input& in) {
         in.InjectMouseMotion({40, 10}, {30, 0});
       },
       InputDevice::KeyboardMouse},
      {"the pad again", [](Input& in) { in.InjectGamepadButton(2, Gamepad::Button::DpadUp, true); },
       InputDevice::Gamepad},
      {"the pad unplugged", [](Input& in) { in.InjectGamepadConnected(2, false); },
       InputDevice::KeyboardMouse},
  };
  for (const auto& step : steps) {
    in.BeginFrame();
    step.act(in);
    EXPECT_EQ(in.LastDevice(), step.expected) << step.name;
  }
  // The last step unplugged the pad and no frame has begun since, so the notice is still up.
  EXPECT_TRUE(in.GamepadRemoved());
  in.BeginFrame();
  EXPECT_FALSE(in.GamepadRemoved()) << "one frame only";
}

TEST_F(InputTest, LosingTheFocusLiftsEverythingAndIsSeenForOneFrame) {
  in.InjectKey(Key::W, true);
  in.InjectGamepadButton(1, Gamepad::Button::South, true);
  // Ends the frame of the presses, so the up edge checked below can come from the lost focus
  // alone.
  in.BeginFrame();
  in.InjectFocusLost();
  EXPECT_TRUE(in.FocusLost());
  EXPECT_FALSE(in.GetKey(Key::W));
  // Keys are let go through the normal release path, so code waiting for GetKeyUp still gets its
  // edge.
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_FALSE(in.GetGamepadButton(Gamepad::Button::South));
  in.BeginFrame();
  EXPECT_FALSE(in.FocusLost());
}

TEST_F(InputTest, PadButtonsHaveEdgesAndUnplugForgetsThePad) {
  in.InjectGamepadConnected(9, true, "Test Pad");
  ASSERT_EQ(in.Gamepads().size(), 1u);
  EXPECT_EQ(in.Gamepads()[0].Name(), "Test Pad");
  in.BeginFrame();
  in.InjectGamepadButton(9, Gamepad::Button::South, true);
  // One pad button serves several named buttons: South answers to both Jump and Submit.
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButtonDown("Submit"));
  EXPECT_FALSE(in.GetButtonDown("Cancel"));
  in.BeginFrame();
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  in.InjectGamepadAxis(9, Gamepad::Axis::LeftX, 1.0f);
  // The pad goes away with South and the stick still held. Both must read as released at once,
  // since no further event from this pad will come to lift them.
  in.InjectGamepadConnected(9, false);
  EXPECT_TRUE(in.Gamepads().empty());
  EXPECT_FALSE(in.GetButton("Jump"));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
}

// --- The machine's devices ---

struct RecordingDevices : InputDevices {
  // The calls are logged in order, so a test can compare the whole conversation, including calls
  // that should not have happened.
  std::vector<std::string> calls;
  void SetRelativeMouse(bool captured) override { calls.push_back(captured ? "capture" : "release"); }
  void SetTextInput(bool active) override { calls.push_back(active ? "text on" : "text off"); }
  void Forget() override { calls.push_back("forget"); }
};

TEST_F(InputTest, DevicesCarryOutCaptureAndTextRequestsAndHearOfResets) {
  in.SetMouseCaptured(true);  // before any devices: only the state changes
  EXPECT_TRUE(in.MouseCaptured());
  RecordingDevices devices;
  in.SetDevices(&devices);
  // Text input was never switched on in this test, so "text on" shows that it is active from the
  // start.
  EXPECT_EQ(devices.calls, (std::vector<std::string>{"capture", "text on"})) << "told the state at once";
  devices.calls.clear();
  in.SetMouseCaptured(false);
  in.SetTextInputActive(false);
  // Reset adds a single "forget" to the log and does not repeat the release or text requests.
  in.Reset();
  EXPECT_EQ(devices.calls, (std::vector<std::string>{"release", "text off", "forget"}));
  // The recorder is a local object and Input lives on after it, so it must be detached before the
  // test returns.
  in.SetDevices(nullptr);
  devices.calls.clear();
  in.SetMouseCaptured(true);
  EXPECT_TRUE(devices.calls.empty());
  // Input is shared between tests, so this leaves the mouse free and text input on for those that
  // follow.
  in.SetMouseCaptured(false);
  in.SetTextInputActive(true);
}

// --- The SDL adapter, fed made-up events (no SDL start needed) ---

class SdlEventTest : public InputTest {
 protected:
  // The base SetUp runs first, so the adapter is attached to an Input that has already been reset.
  void SetUp() override {
    InputTest::SetUp();
    previous_ = CurrentPlatform();
    SetCurrentPlatform(&platform_);
    in.SetDevices(&adapter_);
  }
  void TearDown() override {
    // Undoes SetUp in reverse. The adapter goes first, because it dies with this fixture and the
    // base TearDown still calls Reset on Input.
    in.SetDevices(nullptr);
    SetCurrentPlatform(previous_);
    InputTest::TearDown();
  }
  // Events go straight to the adapter and never pass through SDL's queue, which is why SDL need
  // not be started.
  void Send(SDL_Event e) { adapter_.Handle(e); }
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
  static SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // The which field names the sending mouse. SDL puts a special id there for mouse events it makes
  // up from touches.
  static SDL_Event Motion(Uint32 which, int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }

  // A screen of 1000 by 500 pixels with 2 pixels per window point. The expected positions in the
  // tests below follow from these numbers.
  NullPlatform platform_{ScreenInfo{1000, 500, 60, 2.0f}};
  Platform* previous_ = nullptr;
  // The in reference belongs to the base class, so it is bound before this member is built from
  // it.
  SdlInputAdapter adapter_{in};
};

TEST_F(SdlEventTest, KeysByPlaceOnTheKeyboard) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // SDL numbers the digit row 1 to 9 and then 0, and the keypad likewise, so a plain offset from
  // the zero key would map these wrongly. Both zero keys are listed for that reason.
  const Case cases[] = {{SDL_SCANCODE_W, Key::W},
                        {SDL_SCANCODE_SPACE, Key::Space},
                        {SDL_SCANCODE_0, Key::Digit0},
                        {SDL_SCANCODE_1, Key::Digit1},
                        {SDL_SCANCODE_F12, Key::F12},
                        {SDL_SCANCODE_LEFT, Key::Left},
                        {SDL_SCANCODE_RSHIFT, Key::RightShift},
                        {SDL_SCANCODE_KP_0, Key::Keypad0},
                        {SDL_SCANCODE_RETURN, Key::Enter}};
  for (const Case& c : cases) {
    in.BeginFrame();
    Send(KeyEvent(SDL_KEYDOWN, c.code));
    EXPECT_TRUE(in.GetKeyDown(c.key)) << KeyName(c.key);
    Send(KeyEvent(SDL_KEYUP, c.code));
    EXPECT_TRUE(in.GetKeyUp(c.key)) << KeyName(c.key);
  }
}

// A pad pulled out during play is let go at once, with what it held; the window losing the focus is said.
TEST_F(SdlEventTest, AnUnpluggedPadIsReleasedAndALostFocusIsSeen) {
  in.BeginFrame();
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 12;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The largest value of SDL's signed 16-bit axis, which must come out as exactly 1.
  axis.caxis.value = 32767;
  Send(axis);
  ASSERT_NE(in.FindGamepad(12), nullptr);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(in.LastDevice(), InputDevice::Gamepad);
  in.BeginFrame();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 12;
  Send(removed);
  EXPECT_EQ(in.FindGamepad(12), nullptr);
  EXPECT_TRUE(in.GamepadRemoved());
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f) << "the runner is not left running";
  EXPECT_EQ(in.LastDevice(), InputDevice::KeyboardMouse);
  in.BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  EXPECT_TRUE(in.FocusLost());
}

TEST_F(SdlEventTest, MouseInPixelsAndTouchMouseFiltered) {
  in.BeginFrame();
  // The scale of 2 applies to the position and to the relative motion: (10, 20) becomes (20, 40),
  // and (3, 4) becomes (6, 8).
  Send(Motion(0, 10, 20, 3, 4));
  EXPECT_EQ(in.MousePosition(), Vec2(20, 40));  // window points times the pixel scale
  EXPECT_EQ(in.MouseDelta(), Vec2(6, 8));
  Send(Motion(SDL_TOUCH_MOUSEID, 300, 300, 50, 50));  // a real touch seen as the mouse
  EXPECT_EQ(in.MousePosition(), Vec2(20, 40));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.which = SDL_TOUCH_MOUSEID;
  click.button.button = SDL_BUTTON_LEFT;
  Send(click);
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
  // The same click is sent again as a real mouse. That it now registers shows the first one was
  // dropped for its sender, not for its other fields.
  click.button.which = 0;
  click.button.x = 10;
  click.button.y = 20;
  Send(click);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
}

TEST_F(SdlEventTest, FingersInPixelsWithSmallIds) {
  in.BeginFrame();
  // SDL's finger ids can be large, so the adapter hands out the smallest free ones: 9001 becomes 0
  // and 9002 becomes 1. Positions are fractions of the pixel size, 0.5 * 1000 = 500 and 0.5 * 500
  // = 250, with no further pixel scale.
  Send(Finger(SDL_FINGERDOWN, 1, 9001, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 1, 9002, 0.1f, 0.2f));
  Send(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f));  // the mouse's own finger events
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.Touches()[0].fingerId, 0);
  EXPECT_EQ(in.Touches()[0].position, Vec2(500, 250));
  EXPECT_EQ(in.Touches()[1].fingerId, 1);
  EXPECT_EQ(in.Touches()[1].position, Vec2(100, 100));

  in.BeginFrame();
  Send(Finger(SDL_FINGERMOTION, 1, 9002, 0.2f, 0.2f));
  Send(Finger(SDL_FINGERUP, 1, 9001, 0.5f, 0.5f));
  // Finger 9002 keeps its small id 1 across frames: (0.2 - 0.1) * 1000 = 100 pixels to the right.
  EXPECT_EQ(in.FindTouch(1)->deltaPosition, Vec2(100, 0));
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
  in.BeginFrame();
  Send(Finger(SDL_FINGERDOWN, 1, 9003, 0.0f, 0.0f));  // takes the freed small id
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Began);
}

TEST_F(SdlEventTest, TextAndLostFocus) {
  in.BeginFrame();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event carries its text in a fixed array; SDL_strlcpy stays within it and ends it with a
  // zero.
  SDL_strlcpy(text.text.text, "ok", sizeof(text.text.text));
  Send(text);
  EXPECT_EQ(in.TypedText(), "ok");
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
  Send(Finger(SDL_FINGERDOWN, 1, 5, 0.5f, 0.5f));
  // Puts the key press and the touch into an earlier frame, so the phase and edge read below come
  // from the lost focus.
  in.BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  EXPECT_FALSE(in.GetKey(Key::D));
  EXPECT_TRUE(in.GetKeyUp(Key::D));
  // The touch reads Cancelled, not Ended, so a game can tell an interruption from a finger the
  // player lifted.
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Cancelled);
}

}  // namespace
}  // namespace romp
