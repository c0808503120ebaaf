/*
 * Converts colours between floats and 8-bit channels, and multiplies two 8-bit colours.
 */
#include "engine/ui/Color32.h"

#include <algorithm>
#include <cmath>

namespace romp {
namespace {
uint8_t Channel(float v) {
  // nearbyint follows the default rounding mode: half to even.
  return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
uint8_t Mul(uint8_t x, uint8_t y) {
  // Adding 127 first rounds to nearest: 200 * 200 = 40000, and 40127 / 255 gives 157 where plain
  // division would give 156.
  return static_cast<uint8_t>((unsigned(x) * unsigned(y) + 127u) / 255u);
}
}  // namespace

Color32 Color32::FromColor(const Color& c) {
  return Color32(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

Color Color32::ToColor() const {
  return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
}

Color32 operator*(Color32 x, Color32 y) {
  return Color32(Mul(x.r, y.r), Mul(x.g, y.g), Mul(x.b, y.b), Mul(x.a, y.a));
}

}  // namespace romp
