#pragma once
// One connected game controller: sticks after the dead zone, triggers and buttons with this frame's edges.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Types.h"

namespace romp {

class Gamepad {
 public:
  // Buttons by position: South is A on most pads, East is B, West is X, North is Y.
  enum class Button : uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count  // number of buttons; not a button
  };
  // Raw axes as the device reports them: sticks -1..1 with y positive downwards, triggers 0..1.
  enum class Axis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

  static constexpr int kButtonCount = static_cast<int>(Button::Count);
  static constexpr int kAxisCount = static_cast<int>(Axis::Count);

  Gamepad(int id, std::string name) : id_(id), name_(std::move(name)) {}

  int Id() const { return id_; }                       // the device's id, stable while it stays plugged in
  const std::string& Name() const { return name_; }    // the device's own name, for menus
  // Sticks after the radial dead zone, rescaled so the edge of the dead zone reads 0: x right, y up, length <= 1.
  Vec2 LeftStick() const { return ApplyDeadZone({Raw(Axis::LeftX), -Raw(Axis::LeftY)}, deadZone_); }
  Vec2 RightStick() const { return ApplyDeadZone({Raw(Axis::RightX), -Raw(Axis::RightY)}, deadZone_); }
  float LeftTrigger() const { return Raw(Axis::LeftTrigger); }    // 0..1
  float RightTrigger() const { return Raw(Axis::RightTrigger); }  // 0..1
  float Raw(Axis axis) const { return axes_[static_cast<size_t>(axis)]; }

  bool GetButton(Button b) const { return Flags(b) & kHeld; }      // held now
  bool GetButtonDown(Button b) const { return Flags(b) & kDown; }  // went down in this frame
  bool GetButtonUp(Button b) const { return Flags(b) & kUp; }      // went up in this frame

  // Stick radius (0..1) below which a stick reads as centred.
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }

  // Radial dead zone: lengths below deadZone read 0, the rest rescaled to 0..1 keeping the direction.
  static Vec2 ApplyDeadZone(Vec2 raw, float deadZone);
  // Script names: "A", "B", "X", "Y" (or "South", "East", "West", "North"), "Back", "Start", "DpadUp"...
  static std::optional<Button> ButtonFromName(std::string_view name);
  static std::string_view ButtonName(Button button);

 private:
  friend class Input;
  static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
  uint8_t Flags(Button b) const { return buttons_[static_cast<size_t>(b)]; }
  void SetButton(Button b, bool down);
  void SetAxis(Axis a, float value);
  void BeginFrame();
  void ReleaseAll();

  int id_;
  std::string name_;
  float deadZone_ = 0.2f;
  std::array<float, kAxisCount> axes_{};
  std::array<uint8_t, kButtonCount> buttons_{};
};

}  // namespace romp
