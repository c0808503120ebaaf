/*
 * Translates SDL events into calls on Input, using lookup functions for keys, buttons and axes
 * that drop or mark as unknown what the game has no name for. Handle is the entry point and takes
 * one event at a time; it scales mouse positions to pixels, turns touch positions into pixels, and
 * keeps two maps up to date. One map gives each touching finger a small number from its press to
 * its lift, the other holds the open controllers by instance id. The platform must destroy the
 * adapter while SDL still runs, so that the controllers can be closed.
 */
#include "engine/backend/SdlInputAdapter.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace romp {
namespace {

// Falls back to a default ScreenInfo while no platform is current, so Handle can run without one.
ScreenInfo CurrentScreen() {
  const Platform* p = CurrentPlatform();
  return p ? p->Screen() : ScreenInfo{};
}

// An empty result makes Handle drop the press or release, so extra buttons on a mouse never reach
// Input.
std::optional<MouseButton> MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_X1:
      return MouseButton::X1;
    case SDL_BUTTON_X2:
      return MouseButton::X2;
    default:
      return std::nullopt;
  }
}

// The face buttons are named by position, following SDL's layout in which A is the bottom one: A
// becomes South, B East, X West and Y North.
std::optional<Gamepad::Button> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Gamepad::Button::South;
    case SDL_CONTROLLER_BUTTON_B:
      return Gamepad::Button::East;
    case SDL_CONTROLLER_BUTTON_X:
      return Gamepad::Button::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return Gamepad::Button::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Gamepad::Button::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return Gamepad::Button::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return Gamepad::Button::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return Gamepad::Button::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return Gamepad::Button::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Gamepad::Button::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Gamepad::Button::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Gamepad::Button::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Gamepad::Button::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Gamepad::Button::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Gamepad::Button::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<Gamepad::Axis> PadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return Gamepad::Axis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return Gamepad::Axis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return Gamepad::Axis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return Gamepad::Axis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return Gamepad::Axis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return Gamepad::Axis::RightTrigger;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlInputAdapter::SdlInputAdapter(Input& input) : input_(input) {}

// Once the controller subsystem has quit, SDL has already closed the controllers and these
// pointers are stale, so they must not be closed again.
SdlInputAdapter::~SdlInputAdapter() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// A finger still down at this moment has no entry afterwards: its later motion and lift are
// ignored until it is pressed again.
void SdlInputAdapter::Forget() {
  fingers_.clear();
}

// Scancodes name physical positions, not letters printed on the keys, so Key::W stays in the same
// place on every keyboard layout.
Key SdlInputAdapter::KeyFromScancode(int scancode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  // The range shortcuts need Key to list its letters, digits, function keys and keypad digits in
  // the same unbroken order as SDL. SDL_SCANCODE_C, for example, is two past A and so becomes
  // Key::A + 2; inserting a value inside one of those runs in Key would shift the keys after it.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, both here and on the keypad, so the two zeros are handled in the switch
  // below instead of in the ranges.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  }
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  }
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_KP_0:
      return Key::Keypad0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_RETURN2:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_INSERT:
      return Key::Insert;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON:
      return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return Key::Apostrophe;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_SLASH:
      return Key::Slash;
    case SDL_SCANCODE_GRAVE:
      return Key::Backquote;
    case SDL_SCANCODE_CAPSLOCK:
      return Key::CapsLock;
    case SDL_SCANCODE_KP_ENTER:
      return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
      return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return Key::KeypadMinus;
    default:
      return Key::Unknown;
  }
}

void SdlInputAdapter::SetRelativeMouse(bool captured) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
    Log::Once(LogLevel::Info, "input-relative-mouse",
              std::string("mouse capture unavailable: ") + SDL_GetError());
  }
}

void SdlInputAdapter::SetTextInput(bool active) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Takes SDL's device index, which is just a place in the current device list and may shift as pads
// come and go. The instance id fetched below stays with the pad while it is connected, and later
// events carry it, so the map is keyed by that.
void SdlInputAdapter::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("could not open a game controller: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (controllers_.count(id)) {
    // SDL counts opens of the same pad, so this close gives back only the extra one and the pad in
    // the map stays usable.
    SDL_GameControllerClose(c);  // already open: SDL announces pads present at start-up twice
    return;
  }
  controllers_[id] = c;
  const char* name = SDL_GameControllerName(c);
  input_.InjectGamepadConnected(id, true, name ? name : "Gamepad");
  Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

// Takes the instance id, not a device index. The disconnect is passed on to Input even if the pad
// was not in the map.
void SdlInputAdapter::CloseController(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it != controllers_.end()) {
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
  }
  input_.InjectGamepadConnected(instanceId, false);
}

void SdlInputAdapter::Handle(const SDL_Event& e) {
  // Controllers announce themselves only once their subsystem runs; start it with the first event.
  if (!controllersTried_ && SDL_WasInit(SDL_INIT_VIDEO)) {
    // Set before the attempt, so a failed start is logged once and not repeated with each event.
    controllersTried_ = true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Info(std::string("no game controller support: ") + SDL_GetError());
    }
  }
  // Read afresh for each event, since the window can change size between two events of the same
  // poll.
  const ScreenInfo screen = CurrentScreen();
  // SDL gives mouse positions in window units while the game works in pixels: at a scale of 2, a
  // click at (100, 50) becomes (200, 100). A scale of zero or less is treated as 1.
  const float scale = screen.pixelScale > 0.0f ? screen.pixelScale : 1.0f;

  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input_.InjectKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      input_.InjectText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a real touch, already seen as a finger
      input_.InjectMouseMotion(Vec2(e.motion.x, e.motion.y) * scale,
                               Vec2(e.motion.xrel, e.motion.yrel) * scale);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (auto b = MouseButtonOf(e.button.button)) {
        const Vec2 at = Vec2(e.button.x, e.button.y) * scale;
        // Brings the pointer to the click first, so the press lands at its own position even if no
        // motion event came before it.
        if (at != input_.MousePosition()) input_.InjectMouseMove(at);
        input_.InjectMouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports its values with the opposite sign, so this turns them back to one
      // common direction.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input_.InjectMouseWheel(Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The mouse's own finger events (SDL_HINT_MOUSE_TOUCH_EVENTS) would double the mouse-as-touch finger.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // SDL's finger positions are fractions of the window, so they are multiplied by the pixel
      // size and need no scale: 0.5 on a width of 1920 gives 960.
      const Vec2 at(e.tfinger.x * static_cast<float>(screen.width),
                    e.tfinger.y * static_cast<float>(screen.height));
      // Both ids form the key, so equal finger ids on two touch devices remain two fingers.
      const std::pair<int64_t, int64_t> key(e.tfinger.touchId, e.tfinger.fingerId);
      auto it = fingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        // A second press without a lift between keeps the finger's number instead of taking
        // another.
        if (it == fingers_.end()) it = fingers_.emplace(key, input_.FreeFingerId()).first;
        input_.InjectTouch(it->second, Touch::Phase::Began, at);
      } else if (it != fingers_.end()) {
        // Reached only for a finger with an entry, so a motion or lift without a known press is
        // dropped.
        input_.InjectTouch(it->second, e.type == SDL_FINGERUP ? Touch::Phase::Ended : Touch::Phase::Moved,
                           at);
        // Erased only after the lift is injected, because that call reads the number from the
        // entry; the next press then gets a new one.
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event which is a device index; in the removal, axis and button events below it is
      // an instance id.
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto a = PadAxisOf(e.caxis.axis)) {
        // SDL's axis runs from -32768 to 32767, so the lowest value divides to just below -1 and
        // is clamped.
        input_.InjectGamepadAxis(e.caxis.which, *a,
                                 std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = PadButtonOf(e.cbutton.button)) {
        input_.InjectGamepadButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never arrive: lift everything now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.InjectFocusLost();
      break;
    default:
      break;
  }
}

}  // namespace romp
