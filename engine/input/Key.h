#pragma once
// Keyboard keys by their place on a US layout (W is the key left of E on any layout), so WASD works
// everywhere; typed characters come through Input::TypedText() instead.
#include <cstdint>
#include <optional>
#include <string_view>

namespace romp {

enum class Key : uint8_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Comma, Period, Slash,
  Backquote, CapsLock,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus,
  Count  // number of keys; not a key
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as scripts write it ("A", "7", "Space", "LeftShift", "F5"); "Unknown" for Unknown.
std::string_view KeyName(Key key);
// The key of a name, ignoring case; also takes "Return", "Esc", "Shift", "Ctrl", "Control", "Alt" and
// "ArrowLeft" style aliases. Empty for a name that is no key.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace romp
