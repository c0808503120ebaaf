/*
 * Keeps one pad's button flags and axis values and shapes stick readings. Input calls BeginFrame
 * before a frame's events, which drops the old edges but keeps held buttons, then feeds SetButton
 * and SetAxis. Stick values stay raw in storage; the dead zone is applied on reading.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace romp {
namespace {

// Indexed by the value of Button, so the order must match the enum.
constexpr std::array<std::string_view, Gamepad::kButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

Vec2 Gamepad::ApplyDeadZone(Vec2 raw, float deadZone) {
  const float length = glm::length(raw);
  if (!(length > deadZone) || !std::isfinite(length)) return Vec2(0.0f);
  // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The floor of 1e-6 keeps
  // a dead zone of 1 from dividing by zero.
  const float scaled = std::min(1.0f, (length - deadZone) / std::max(1e-6f, 1.0f - deadZone));
  return raw * (scaled / length);
}

std::optional<Gamepad::Button> Gamepad::ButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kButtonNames.size(); ++i) {
    if (SameIgnoringCase(kButtonNames[i], name)) return static_cast<Button>(i);
  }
  static constexpr std::pair<std::string_view, Button> kCompass[] = {
      {"South", Button::South}, {"East", Button::East}, {"West", Button::West}, {"North", Button::North}};
  for (const auto& [n, b] : kCompass) {
    if (SameIgnoringCase(n, name)) return b;
  }
  return std::nullopt;
}

std::string_view Gamepad::ButtonName(Button button) {
  const auto i = static_cast<size_t>(button);
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view("Unknown");
}

void Gamepad::SetButton(Button b, bool down) {
  uint8_t& f = buttons_[static_cast<size_t>(b)];
  const bool held = f & kHeld;
  // Only a change sets an edge; a press and release in one frame leave both edges with held clear.
  if (down && !held) f = static_cast<uint8_t>(f | kHeld | kDown);
  if (!down && held) f = static_cast<uint8_t>((f & ~kHeld) | kUp);
}

void Gamepad::SetAxis(Axis a, float value) {
  const bool trigger = a == Axis::LeftTrigger || a == Axis::RightTrigger;
  if (!std::isfinite(value)) value = 0.0f;
  axes_[static_cast<size_t>(a)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::BeginFrame() {
  for (uint8_t& f : buttons_) f &= kHeld;
}

void Gamepad::ReleaseAll() {
  // Going through SetButton gives held buttons their up edge.
  for (int i = 0; i < kButtonCount; ++i) SetButton(static_cast<Button>(i), false);
  axes_.fill(0.0f);
}

}  // namespace romp
