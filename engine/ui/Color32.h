#pragma once
// A colour in four 8-bit channels: the vertex colour of UI meshes, so mesh effects can do the exact
// whole-number arithmetic that text effects are written in.
#include <cstdint>

#include "engine/core/Color.h"

namespace romp {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;  // 0..255 each

  constexpr Color32() = default;
  constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  // Each channel clamped to 0..1, times 255, rounded half to even.
  static Color32 FromColor(const Color& c);
  Color ToColor() const;
  // RGBA8 with red in the lowest byte: the colour format of the 2D batch.
  uint32_t Packed() const {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
  }
  // Channel-wise product (255 stands for 1), rounded to nearest.
  friend Color32 operator*(Color32 x, Color32 y);

  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace romp
