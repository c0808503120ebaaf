#pragma once
// Clamps of shape sizes: Bullet needs positive extents, and a zero scale (an object growing from
// nothing) must still give a valid, tiny shape.
#include <algorithm>
#include <cmath>

#include "engine/core/Types.h"

namespace romp::shape_sizes {

inline constexpr float kMinExtent = 1e-3f;  // m

inline float Length(float v) {
  return std::max(std::fabs(v), kMinExtent);
}
inline Vec3 Extents(const Vec3& v) {
  return Vec3(Length(v.x), Length(v.y), Length(v.z));
}
inline float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}
inline float MaxAbs(const Vec3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace romp::shape_sizes
