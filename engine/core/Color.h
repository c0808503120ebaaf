#pragma once
// Linear RGBA colour, each channel nominally in [0, 1].
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Types.h"

namespace romp {

struct Color {
  float r = 0.0f;  // red
  float g = 0.0f;  // green
  float b = 0.0f;  // blue
  float a = 1.0f;  // alpha: 0 transparent, 1 opaque

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static const Color White;   // (1, 1, 1, 1)
  static const Color Black;   // (0, 0, 0, 1)
  static const Color Red;     // (1, 0, 0, 1)
  static const Color Green;   // (0, 1, 0, 1)
  static const Color Blue;    // (0, 0, 1, 1)
  static const Color Yellow;  // (1, 1, 0, 1)
  static const Color Gray;    // (0.5, 0.5, 0.5, 1)
  static const Color Clear;   // (0, 0, 0, 0)

  // Colour from packed 0xRRGGBBAA, each byte divided by 255.
  static constexpr Color FromHex(uint32_t rgba) {
    return Color(float((rgba >> 24) & 0xFFu) / 255.0f, float((rgba >> 16) & 0xFFu) / 255.0f,
                 float((rgba >> 8) & 0xFFu) / 255.0f, float(rgba & 0xFFu) / 255.0f);
  }

  // Parses "#RRGGBB", "#RRGGBBAA" (hex digits either case) or a colour name, ignoring case: red, green,
  // blue, white, black, yellow, orange, purple, grey/gray, cyan, magenta, lime, clear. Names take
  // their web values (green is #008000, lime #00FF00, gray #808080). Anything else gives nullopt.
  static std::optional<Color> ParseHtml(std::string_view text);

  // (r, g, b, a).
  constexpr Vec4 ToVec4() const { return Vec4(r, g, b, a); }

  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Channel-wise blend from a to b, t clamped to [0, 1].
Color Lerp(Color a, Color b, float t);

}  // namespace romp
