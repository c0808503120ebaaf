/*
 * Translates between key values and the names that scripts write. One table serves both directions
 * because a key's value is also its index there, and a search by name falls back to the "digit"
 * form and then to the aliases. Name matching is done in lower case.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace romp {
namespace {

// Entry i must name the key with value i, so a new key goes in the same place here and in the
// enum. For example, "0" is entry 27, after "Unknown" and 26 letters, as Digit0 is 27.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Comma",
    "Period", "Slash", "Backquote", "CapsLock",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus",
};

struct Alias {
  std::string_view name;
  Key key;
};
// Names here must be lower case, since only the searched name is folded. A bare "shift", "ctrl" or
// "alt" means the left key.
constexpr Alias kAliases[] = {
    {"return", Key::Enter},       {"esc", Key::Escape},         {"shift", Key::LeftShift},
    {"ctrl", Key::LeftCtrl},      {"control", Key::LeftCtrl},   {"alt", Key::LeftAlt},
    {"arrowleft", Key::Left},     {"arrowright", Key::Right},   {"arrowup", Key::Up},
    {"arrowdown", Key::Down},     {"leftarrow", Key::Left},     {"rightarrow", Key::Right},
    {"uparrow", Key::Up},         {"downarrow", Key::Down},     {"leftcontrol", Key::LeftCtrl},
    {"rightcontrol", Key::RightCtrl}, {"del", Key::Delete},     {"grave", Key::Backquote},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  // A value outside the table, such as Key::Count, reads as "Unknown".
  return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string lower = Lower(name);
  // Starting at 1 makes "unknown" give no key instead of Key::Unknown.
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (Lower(kNames[i]) == lower) return static_cast<Key>(i);
  }
  // "Digit7" gives Digit0 + 7; the exact length keeps "digit12" out.
  if (lower.size() == 6 && lower.rfind("digit", 0) == 0 && std::isdigit(static_cast<unsigned char>(lower[5]))) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[5] - '0'));
  }
  for (const Alias& a : kAliases) {
    if (a.name == lower) return a.key;
  }
  return std::nullopt;
}

}  // namespace romp
