/*
 * Gathers keyboard, mouse, touch and pad events into one state that game code polls by frame.
 * BeginFrame, run once a frame through SyncFrame, drops the last frame's edges, sums and ended
 * touches; the Inject calls then add new events, and the getters read the result. Injecting before
 * that step would lose the edges. Held state lasts across frames, while down, up and delta values
 * last one. The mouse can also drive a touch through mouseFinger_, and named axes blend the
 * devices unless an override is set.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

// Guards the running sums: one NaN added to a delta would spoil it for the rest of the frame.
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 ClampEach(Vec2 v) {
  return glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
}

}  // namespace

Input& Input::Get() {
  static Input input;
  return input;
}

Input::Input() = default;
Input::~Input() = default;

// --- Frame ---

void Input::BeginFrame() {
  begunFrame_ = Time::FrameCount();
  focusLost_ = false;
  padRemoved_ = false;
  for (uint8_t& f : keys_) f &= kHeld;
  for (uint8_t& f : mouseButtons_) f &= kHeld;
  mouseDelta_ = Vec2(0.0f);
  mouseWheel_ = Vec2(0.0f);
  typedText_.clear();

  // Ended touches were kept for one frame so readers could see the end. They go before deferred
  // events are applied, so a reused finger id finds its old touch gone.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Cancelled;
  });
  for (Touch& t : touches_) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  // Events held back from the last frame (a lift in the touch-down frame, a reused id) happen now.
  std::vector<PendingTouch> deferred;
  // Swapped into a local because ApplyTouch may append to deferredTouches_ during the loop;
  // anything put off again waits for the next BeginFrame.
  deferred.swap(deferredTouches_);
  for (const PendingTouch& e : deferred) ApplyTouch(e);

  for (Gamepad& pad : gamepads_) {
    pad.BeginFrame();
    pad.SetDeadZone(tuning_.deadZone);
  }
}

void Input::SetDevices(InputDevices* devices) {
  devices_ = devices;
  if (!devices_) return;
  devices_->SetRelativeMouse(mouseCaptured_);
  devices_->SetTextInput(textInputActive_);
}

void Input::SyncFrame() {
  // Calls after the first in a frame do nothing; a second BeginFrame would wipe edges already
  // injected.
  if (begunFrame_ != Time::FrameCount()) BeginFrame();
}

// Unlike ReleaseAll this reports no releases: keys, touches and pads just vanish. Mouse capture
// and text input keep their setting.
void Input::Reset() {
  keys_.fill(0);
  mouseButtons_.fill(0);
  mousePosition_ = mouseDelta_ = mouseWheel_ = Vec2(0.0f);
  typedText_.clear();
  touches_.clear();
  deferredTouches_.clear();
  mouseFinger_ = -1;
  gamepads_.clear();
  overrides_.clear();
  tuning_ = AxisTuning{};
  focusLost_ = false;
  padRemoved_ = false;
  lastDevice_ = InputDevice::KeyboardMouse;
  begunFrame_ = -1;
  if (devices_) devices_->Forget();
}

// Lets go of everything through the normal paths, so game code sees key-up, button-up and
// cancelled touches instead of a silent reset.
void Input::ReleaseAll() {
  for (int k = 0; k < kKeyCount; ++k) InjectKey(static_cast<Key>(k), false);
  for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
    SetMouseButton(static_cast<MouseButton>(b), false);
  // SetMouseButton above leaves the mouse's finger alone, so its touch is cancelled with the
  // others below rather than ended.
  mouseFinger_ = -1;
  for (size_t i = 0; i < touches_.size(); ++i) {
    const Touch t = touches_[i];
    if (t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Cancelled) {
      ApplyTouch({t.fingerId, Touch::Phase::Cancelled, t.position});
    }
  }
  for (Gamepad& pad : gamepads_) pad.ReleaseAll();
}

void Input::InjectFocusLost() {
  ReleaseAll();
  focusLost_ = true;
}

// --- Keyboard ---

uint8_t Input::KeyFlags(Key key) const {
  const auto i = static_cast<size_t>(key);
  return i < keys_.size() ? keys_[i] : 0;
}

bool Input::GetKey(Key key) const {
  return KeyFlags(key) & kHeld;
}
bool Input::GetKeyDown(Key key) const {
  return KeyFlags(key) & kDown;
}
bool Input::GetKeyUp(Key key) const {
  return KeyFlags(key) & kUp;
}
bool Input::GetKeyRepeat(Key key) const {
  return KeyFlags(key) & (kDown | kRepeat);
}

bool Input::AnyKey() const {
  return std::any_of(keys_.begin() + 1, keys_.end(), [](uint8_t f) { return f & kHeld; });
}
bool Input::AnyKeyDown() const {
  return std::any_of(keys_.begin() + 1, keys_.end(), [](uint8_t f) { return f & kDown; });
}

void Input::SetTextInputActive(bool active) {
  textInputActive_ = active;
  if (devices_) devices_->SetTextInput(active);
}

// Works on changes, not on reports: a down for a held key sets no new down edge, only kRepeat if
// it is flagged as a repeat. Down and up in one frame leave both edges set with kHeld clear, so
// GetKeyDown is true while GetKey is false.
void Input::InjectKey(Key key, bool down, bool repeat) {
  const auto i = static_cast<size_t>(key);
  if (key == Key::Unknown || i >= keys_.size()) return;
  uint8_t& f = keys_[i];
  const bool held = f & kHeld;
  if (down) lastDevice_ = InputDevice::KeyboardMouse;
  if (down && !held)
    f = static_cast<uint8_t>(f | kHeld | kDown);
  else if (down && repeat)
    f = static_cast<uint8_t>(f | kRepeat);
  else if (!down && held)
    f = static_cast<uint8_t>((f & ~kHeld) | kUp);
}

void Input::InjectText(std::string_view utf8) {
  typedText_.append(utf8);
}

// --- Mouse ---

uint8_t Input::ButtonFlags(MouseButton b) const {
  const auto i = static_cast<size_t>(b);
  return i < mouseButtons_.size() ? mouseButtons_[i] : 0;
}

bool Input::GetMouseButton(MouseButton b) const {
  return ButtonFlags(b) & kHeld;
}
bool Input::GetMouseButtonDown(MouseButton b) const {
  return ButtonFlags(b) & kDown;
}
bool Input::GetMouseButtonUp(MouseButton b) const {
  return ButtonFlags(b) & kUp;
}

void Input::SetMouseCaptured(bool captured) {
  mouseCaptured_ = captured;
  if (devices_) devices_->SetRelativeMouse(captured);
}

void Input::InjectMouseMove(Vec2 position) {
  InjectMouseMotion(position, position - mousePosition_);
}

void Input::InjectMouseMotion(Vec2 position, Vec2 delta) {
  if (!Finite(position) || !Finite(delta)) return;
  // A real move, not the jitter of a hand resting on the mouse.
  if (std::abs(delta.x) + std::abs(delta.y) >= 2.0f) lastDevice_ = InputDevice::KeyboardMouse;
  mousePosition_ = position;
  // Several moves in a frame add up: (3, 0) then (2, 1) give (5, 1).
  mouseDelta_ += delta;
  if (mouseFinger_ >= 0) InjectTouch(mouseFinger_, Touch::Phase::Moved, position);
}

void Input::SetMouseButton(MouseButton b, bool down) {
  const auto i = static_cast<size_t>(b);
  if (i >= mouseButtons_.size()) return;
  uint8_t& f = mouseButtons_[i];
  const bool held = f & kHeld;
  if (down && !held) f = static_cast<uint8_t>(f | kHeld | kDown);
  if (!down && held) f = static_cast<uint8_t>((f & ~kHeld) | kUp);
}

void Input::InjectMouseButton(MouseButton b, bool down) {
  // Read before SetMouseButton changes it, so that a repeated down or up cannot start or end the
  // finger twice.
  const bool wasHeld = GetMouseButton(b);
  if (down) lastDevice_ = InputDevice::KeyboardMouse;
  SetMouseButton(b, down);
  if (b != MouseButton::Left || wasHeld == down) return;
  // The mouse plays a finger while the left button is down, when the setting asks for it.
  if (down && Settings::Get().mouseAsTouch && mouseFinger_ < 0) {
    // Set before the touch is injected, since InjectTouch compares ids to keep lastDevice_ on the
    // mouse.
    mouseFinger_ = FreeFingerId();
    InjectTouch(mouseFinger_, Touch::Phase::Began, mousePosition_);
  } else if (!down && mouseFinger_ >= 0) {
    // The setting is not asked again here, so a finger started before it was switched off is still
    // lifted.
    InjectTouch(mouseFinger_, Touch::Phase::Ended, mousePosition_);
    mouseFinger_ = -1;
  }
}

void Input::InjectMouseWheel(Vec2 notches) {
  if (Finite(notches)) mouseWheel_ += notches;
}

// --- Touches ---

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// The pointer is into touches_ and goes stale when a touch is added or erased.
Touch* Input::FindTouchMutable(int fingerId) {
  return const_cast<Touch*>(static_cast<const Input*>(this)->FindTouch(fingerId));
}

bool Input::PointerHeld() const {
  if (GetMouseButton(MouseButton::Left)) return true;
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
    return t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Cancelled;
  });
}

int Input::FreeFingerId() const {
  int id = 0;
  // Ids still waiting in the deferred list count as taken, as do touches ending in this frame.
  // With fingers 0 and 1 down the result is 2.
  while (FindTouch(id) || std::any_of(deferredTouches_.begin(), deferredTouches_.end(),
                                      [id](const PendingTouch& p) { return p.fingerId == id; })) {
    ++id;
  }
  return id;
}

void Input::InjectTouch(int fingerId, Touch::Phase phase, Vec2 position) {
  if (!Finite(position)) return;
  // The mouse playing a finger is still the mouse.
  if (phase == Touch::Phase::Began && fingerId != mouseFinger_) lastDevice_ = InputDevice::Touch;
  // Keep the order of events for a finger: once one waits for the next frame, later ones wait too.
  const bool waiting = std::any_of(deferredTouches_.begin(), deferredTouches_.end(),
                                   [fingerId](const PendingTouch& p) { return p.fingerId == fingerId; });
  if (waiting) {
    deferredTouches_.push_back({fingerId, phase, position});
    return;
  }
  ApplyTouch({fingerId, phase, position});
}

void Input::ApplyTouch(const PendingTouch& e) {
  Touch* t = FindTouchMutable(e.fingerId);
  const bool lifted = t && (t->phase == Touch::Phase::Ended || t->phase == Touch::Phase::Cancelled);
  switch (e.phase) {
    case Touch::Phase::Began:
      if (lifted) {
        deferredTouches_.push_back(e);  // the old touch shows its end this frame; the new one begins next
      } else if (t) {
        t->deltaPosition += e.position - t->position;  // a second touch-down of a held finger: a move
        t->position = e.position;
        if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
      } else {
        touches_.push_back({e.fingerId, e.position, Vec2(0.0f), Touch::Phase::Began});
      }
      break;
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary:
      if (!t || lifted) break;
      if (e.position != t->position) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that began in this frame keeps Began even when it moves, so its start is not
        // hidden.
        if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
      }
      break;
    case Touch::Phase::Ended:
    case Touch::Phase::Cancelled:
      if (!t || lifted) break;
      // A quick tap spans frames this way: frame 1 shows Began, frame 2 applies the deferred lift
      // and shows Ended, and frame 3 removes the touch.
      if (t->phase == Touch::Phase::Began) {
        deferredTouches_.push_back(e);
        break;
      }
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.phase;
      break;
  }
}

// --- Game controllers ---

const Gamepad* Input::FindGamepad(int id) const {
  for (const Gamepad& p : gamepads_) {
    if (p.Id() == id) return &p;
  }
  return nullptr;
}

// A pad is made for an id that has not been announced, so early or scripted events are not lost; a
// later connect only sets its name. The reference is valid until gamepads_ changes.
Gamepad& Input::PadFor(int id) {
  for (Gamepad& p : gamepads_) {
    if (p.Id() == id) return p;
  }
  gamepads_.emplace_back(id, "Gamepad");
  gamepads_.back().SetDeadZone(tuning_.deadZone);
  return gamepads_.back();
}

bool Input::GetGamepadButton(Gamepad::Button b) const {
  return std::any_of(gamepads_.begin(), gamepads_.end(), [b](const Gamepad& p) { return p.GetButton(b); });
}
bool Input::GetGamepadButtonDown(Gamepad::Button b) const {
  return std::any_of(gamepads_.begin(), gamepads_.end(),
                     [b](const Gamepad& p) { return p.GetButtonDown(b); });
}
bool Input::GetGamepadButtonUp(Gamepad::Button b) const {
  return std::any_of(gamepads_.begin(), gamepads_.end(), [b](const Gamepad& p) { return p.GetButtonUp(b); });
}

Vec2 Input::LeftStick() const {
  Vec2 sum(0.0f);
  for (const Gamepad& p : gamepads_) {
    sum +=
        Gamepad::ApplyDeadZone({p.Raw(Gamepad::Axis::LeftX), -p.Raw(Gamepad::Axis::LeftY)}, tuning_.deadZone);
  }
  // Clamps each axis, not the length: two pads pushed right by 0.7 give 1, and x and y can both be
  // 1.
  return ClampEach(sum);
}

Vec2 Input::RightStick() const {
  Vec2 sum(0.0f);
  for (const Gamepad& p : gamepads_) {
    sum += Gamepad::ApplyDeadZone({p.Raw(Gamepad::Axis::RightX), -p.Raw(Gamepad::Axis::RightY)},
                                  tuning_.deadZone);
  }
  return ClampEach(sum);
}

void Input::InjectGamepadConnected(int id, bool connected, std::string name) {
  if (connected) {
    Gamepad& pad = PadFor(id);
    pad.name_ = std::move(name);
    return;
  }
  // Buttons held on the pad vanish with it and give no up edge; padRemoved_ marks the loss for
  // this frame.
  if (std::erase_if(gamepads_, [id](const Gamepad& p) { return p.Id() == id; }) > 0) padRemoved_ = true;
  if (gamepads_.empty() && lastDevice_ == InputDevice::Gamepad) lastDevice_ = InputDevice::KeyboardMouse;
}

void Input::InjectGamepadAxis(int id, Gamepad::Axis axis, float value) {
  if (static_cast<int>(axis) >= Gamepad::kAxisCount) return;
  Gamepad& pad = PadFor(id);
  pad.SetAxis(axis, value);
  // A resting stick drifts; only a push past the dead zone (or a trigger pulled) is the pad in use.
  if (std::abs(value) > std::max(pad.DeadZone(), 0.3f)) lastDevice_ = InputDevice::Gamepad;
}

void Input::InjectGamepadButton(int id, Gamepad::Button b, bool down) {
  if (static_cast<int>(b) >= Gamepad::kButtonCount) return;
  PadFor(id).SetButton(b, down);
  if (down) lastDevice_ = InputDevice::Gamepad;
}

// --- Named axes and buttons ---

float Input::KeyAxis(Key negative, Key positive, Key negativeAlt, Key positiveAlt) const {
  // Two keys for the same direction count once, and opposite ones cancel: Left with A gives -1, A
  // with D gives 0.
  float v = 0.0f;
  if (GetKey(positive) || GetKey(positiveAlt)) v += 1.0f;
  if (GetKey(negative) || GetKey(negativeAlt)) v -= 1.0f;
  return v;
}

float Input::GetAxis(std::string_view name) const {
  // An override wins over the devices and is returned unclamped, even for a name not known below.
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  const Settings& settings = Settings::Get();
  if (name == "Horizontal") {
    return std::clamp(KeyAxis(Key::Left, Key::Right, Key::A, Key::D) + LeftStick().x, -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    return std::clamp(KeyAxis(Key::Down, Key::Up, Key::S, Key::W) + LeftStick().y, -1.0f, 1.0f);
  }
  // The stick turns at a rate per second; the mouse by how far it moved, so the stick needs the frame time.
  const float stickScale = tuning_.stickTurnRate * Time::UnscaledDeltaTime();
  const float mouseScale = tuning_.mouseUnitsPerPixel * settings.mouseSensitivity;
  // At a turn rate of 90 and a 0.02 second frame, a full push adds 1.8 before sensitivity.
  // Unscaled time keeps the rate the same when game time is slowed.
  const float padScale = stickScale * settings.stickSensitivity;
  if (name == "Mouse X") return mouseDelta_.x * mouseScale + RightStick().x * padScale;
  if (name == "Mouse Y") {
    // Mouse y grows downwards and is negated; the stick is already y up, so both add as up before
    // any inversion.
    const float up = -mouseDelta_.y * mouseScale + RightStick().y * padScale;
    return up * (settings.invertY ? -1.0f : 1.0f);
  }
  if (name == "Mouse ScrollWheel") return mouseWheel_.y;
  Log::Once(LogLevel::Warning, "input-axis-" + std::string(name),
            "no input axis named '" + std::string(name) + "'; it reads 0");
  return 0.0f;
}

// padEdge: 0 held, 1 went down, 2 went up.
std::optional<bool> Input::NamedButton(std::string_view name, uint8_t keyFlag, int padEdge) const {
  // keyFlag and padEdge must name the same edge, as kHeld with 0, kDown with 1 and kUp with 2, or
  // keys and pads would answer different questions.
  auto pad = [&](Gamepad::Button b) {
    return padEdge == 0   ? GetGamepadButton(b)
           : padEdge == 1 ? GetGamepadButtonDown(b)
                          : GetGamepadButtonUp(b);
  };
  auto key = [&](Key k) { return (KeyFlags(k) & keyFlag) != 0; };
  if (name == "Jump") return key(Key::Space) || pad(Gamepad::Button::South);
  if (name == "Submit") return key(Key::Enter) || key(Key::KeypadEnter) || pad(Gamepad::Button::South);
  if (name == "Cancel") return key(Key::Escape) || pad(Gamepad::Button::East);
  // Empty means the name is unknown, which false could not tell apart from not pressed.
  return std::nullopt;
}

bool Input::GetButton(std::string_view name) const {
  if (auto v = NamedButton(name, kHeld, 0)) return *v;
  // The same log key is used by all three getters, so an unknown name is reported once among them.
  Log::Once(LogLevel::Warning, "input-button-" + std::string(name),
            "no input button named '" + std::string(name) + "'");
  return false;
}
bool Input::GetButtonDown(std::string_view name) const {
  if (auto v = NamedButton(name, kDown, 1)) return *v;
  Log::Once(LogLevel::Warning, "input-button-" + std::string(name),
            "no input button named '" + std::string(name) + "'");
  return false;
}
bool Input::GetButtonUp(std::string_view name) const {
  if (auto v = NamedButton(name, kUp, 2)) return *v;
  Log::Once(LogLevel::Warning, "input-button-" + std::string(name),
            "no input button named '" + std::string(name) + "'");
  return false;
}

void Input::SetAxisOverride(const std::string& name, float value) {
  overrides_[name] = std::isfinite(value) ? value : 0.0f;
}

// Hands the axis back to the devices; a name with no override is left as is.
void Input::ClearAxisOverride(const std::string& name) {
  overrides_.erase(name);
}

}  // namespace romp
