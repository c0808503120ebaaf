#pragma once
// The input state of this frame: keyboard, mouse, touches, game controllers and named axes, gathered
// once per frame. The platform starts the frame and its device adapter feeds the events through the
// Inject* calls, as scripted runs and tests do, so nothing else in the engine or game reads SDL.
//
// Screen positions are pixels of the drawable with the origin at the top-left corner and y pointing down.
// An edge ("went down in this frame") is visible for exactly the one frame in which it happened.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace romp {

enum class MouseButton : uint8_t { Left, Right, Middle, X1, X2, Count };

// The kind of device the player used last, for on-screen hints (key names or pad buttons).
enum class InputDevice : uint8_t { KeyboardMouse, Gamepad, Touch };

// How raw movement becomes the named axes.
struct AxisTuning {
  float deadZone = 0.2f;            // stick radius that reads as centred (0..1)
  float mouseUnitsPerPixel = 0.1f;  // "Mouse X"/"Mouse Y" per pixel of mouse movement, before the sensitivity
  float stickTurnRate = 25.0f;      // "Mouse X"/"Mouse Y" per second of a fully pushed right stick
};

class Input {
 public:
  static Input& Get();
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- Frame ---

  // Starts a new frame: this frame's edges, deltas, wheel and text begin empty; ended touches are removed.
  void BeginFrame();
  // The machine's devices that mouse capture and text entry are passed on to (null: none); they are
  // told the current state at once. The caller keeps them alive while set.
  void SetDevices(InputDevices* devices);
  InputDevices* Devices() const { return devices_; }
  // Starts a new frame unless the platform already did in the running loop frame; the scripted source
  // calls it so that a headless run (no platform events) still gets one frame boundary per loop frame.
  void SyncFrame();
  // Forgets everything: keys, buttons, touches, pads, overrides, text (tests start from here).
  void Reset();
  // Lifts every held key, button and finger, with their up edges (the window lost focus).
  void ReleaseAll();
  // The window lost the focus: everything held is lifted, and FocusLost() reads true for this frame.
  void InjectFocusLost();
  bool FocusLost() const { return focusLost_; }
  // What the player touched last: a key, the mouse's buttons or a real move of it; a pad's button or a
  // stick pushed past its dead zone; a finger. Keyboard and mouse until anything else is used.
  InputDevice LastDevice() const { return lastDevice_; }
  // A connected pad was unplugged in this frame (the hints go back to the keys when no pad is left).
  bool GamepadRemoved() const { return padRemoved_; }

  // --- Keyboard ---

  bool GetKey(Key key) const;        // held now
  bool GetKeyDown(Key key) const;    // went down in this frame
  bool GetKeyUp(Key key) const;      // went up in this frame
  bool GetKeyRepeat(Key key) const;  // went down, or the system repeated it, in this frame (text editing)
  bool AnyKey() const;               // some key is held
  bool AnyKeyDown() const;           // some key went down in this frame
  // UTF-8 text typed in this frame (for input fields); empty when nothing was typed.
  const std::string& TypedText() const { return typedText_; }
  // Asks the platform for text events (and an on-screen keyboard where there is one).
  void SetTextInputActive(bool active);
  bool TextInputActive() const { return textInputActive_; }

  // --- Mouse ---

  Vec2 MousePosition() const { return mousePosition_; }  // pixels, top-left origin
  Vec2 MouseDelta() const { return mouseDelta_; }        // pixels moved in this frame, y down
  Vec2 MouseWheel() const { return mouseWheel_; }  // notches scrolled in this frame: y > 0 away from the user
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  // Hides the cursor and reports only movement (relative mouse mode); for camera control.
  void SetMouseCaptured(bool captured);
  bool MouseCaptured() const { return mouseCaptured_; }

  // --- Touches ---

  // The current touches in the order they began, each with its phase in this frame.
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The current touch with that finger id, or null.
  const Touch* FindTouch(int fingerId) const;
  // The primary pointer is held: the left mouse button or any finger that has not ended.
  bool PointerHeld() const;

  // --- Game controllers ---

  // The connected pads, in the order they were plugged in.
  const std::vector<Gamepad>& Gamepads() const { return gamepads_; }
  const Gamepad* FindGamepad(int id) const;
  // Any connected pad.
  bool GetGamepadButton(Gamepad::Button b) const;
  bool GetGamepadButtonDown(Gamepad::Button b) const;
  bool GetGamepadButtonUp(Gamepad::Button b) const;
  // The sum over connected pads after their dead zones, each component clamped to -1..1; y up.
  Vec2 LeftStick() const;
  Vec2 RightStick() const;

  // --- Named axes and buttons ---

  // "Horizontal", "Vertical": -1..1 from arrows, WASD and the left stick (right and forward positive).
  // "Mouse X", "Mouse Y": turn amounts for this frame from mouse movement (times mouseSensitivity) and
  // the right stick (times stickSensitivity); "Mouse Y" is positive for upward movement, negated with
  // the invertY setting.
  // "Mouse ScrollWheel": wheel notches of this frame. An axis held by SetAxisOverride reads its held value.
  // Unknown names read 0.
  float GetAxis(std::string_view name) const;
  // "Jump" (space, pad South), "Submit" (enter, keypad enter, pad South), "Cancel" (escape, pad East).
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Holds a named axis at a value until cleared (scripted runs); any name is allowed.
  void SetAxisOverride(const std::string& name, float value);
  void ClearAxisOverride(const std::string& name);
  AxisTuning& Tuning() { return tuning_; }
  const AxisTuning& Tuning() const { return tuning_; }

  // --- Injection: the pure core that the SDL adapter, scripted runs and tests feed ---

  // A key went down or up; repeat marks the system's auto-repeat of a held key.
  void InjectKey(Key key, bool down, bool repeat = false);
  void InjectText(std::string_view utf8);
  // The mouse is now at position (pixels); the delta is the movement since the last position.
  void InjectMouseMove(Vec2 position);
  // Movement with its own delta (relative mouse mode reports movement while the position stays).
  void InjectMouseMotion(Vec2 position, Vec2 delta);
  void InjectMouseButton(MouseButton b, bool down);
  void InjectMouseWheel(Vec2 notches);
  // A finger event: Began adds a touch, Moved moves it, Ended / Cancelled lift it. A touch lifted in the
  // frame it began is lifted one frame later, so every touch reads Began for one frame first.
  void InjectTouch(int fingerId, Touch::Phase phase, Vec2 position);
  // The lowest finger id that no current touch uses.
  int FreeFingerId() const;
  void InjectGamepadConnected(int id, bool connected, std::string name = "Gamepad");
  // Raw value as in Gamepad::Axis: sticks -1..1 with y down, triggers 0..1. Connects an unknown pad.
  void InjectGamepadAxis(int id, Gamepad::Axis axis, float value);
  void InjectGamepadButton(int id, Gamepad::Button b, bool down);

 private:
  static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4, kRepeat = 8;
  struct PendingTouch {
    int fingerId;
    Touch::Phase phase;
    Vec2 position;
  };
  uint8_t KeyFlags(Key key) const;
  uint8_t ButtonFlags(MouseButton b) const;
  Touch* FindTouchMutable(int fingerId);
  Gamepad& PadFor(int id);
  void ApplyTouch(const PendingTouch& e);
  void SetMouseButton(MouseButton b, bool down);
  float KeyAxis(Key negative, Key positive, Key negativeAlt, Key positiveAlt) const;
  std::optional<bool> NamedButton(std::string_view name, uint8_t keyFlag, int padEdge) const;

  std::array<uint8_t, kKeyCount> keys_{};
  std::array<uint8_t, static_cast<size_t>(MouseButton::Count)> mouseButtons_{};
  Vec2 mousePosition_{0.0f};
  Vec2 mouseDelta_{0.0f};
  Vec2 mouseWheel_{0.0f};
  std::string typedText_;
  std::vector<Touch> touches_;
  std::vector<PendingTouch> deferredTouches_;
  int mouseFinger_ = -1;  // the finger the mouse plays with mouse-as-touch, -1 when none
  std::vector<Gamepad> gamepads_;
  std::map<std::string, float, std::less<>> overrides_;
  AxisTuning tuning_;
  bool mouseCaptured_ = false;
  bool textInputActive_ = true;
  bool focusLost_ = false;
  bool padRemoved_ = false;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  int64_t begunFrame_ = -1;
  InputDevices* devices_ = nullptr;
};

}  // namespace romp
