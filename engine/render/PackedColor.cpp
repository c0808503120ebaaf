/*
 * Converts colours between four floats and one 32-bit value; rounding to the nearest byte lets
 * packed colours survive a round trip.
 */
#include "engine/render/PackedColor.h"

#include <algorithm>
#include <cmath>

namespace romp {

uint32_t PackColor(const Vec4& rgba) {
  // Clamped first, so values outside 0..1 cannot spill into a neighbouring channel; 0.5 gives
  // 127.5, rounded to 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(rgba.r) | (byte(rgba.g) << 8) | (byte(rgba.b) << 16) | (byte(rgba.a) << 24);
}

Vec4 UnpackColor(uint32_t p) {
  return Vec4(float(p & 0xFFu), float((p >> 8) & 0xFFu), float((p >> 16) & 0xFFu), float((p >> 24) & 0xFFu)) /
         255.0f;
}

}  // namespace romp
