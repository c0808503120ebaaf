/*
 * Tests spheres, still or swept, against six inward-facing planes taken from a world-to-clip
 * matrix.
 */
#include "engine/render/Frustum.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace romp {

Frustum::Frustum(const Mat4& m) {
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // Clip space keeps -w <= x <= w, so row3 + row0 and row3 - row0 are the left and right planes.
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& p : planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::Intersects(const Vec3& c, float radius) const {
  for (const Vec4& p : planes_) {
    if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
  }
  return true;
}

bool Frustum::IntersectsSwept(const Vec3& c, float radius, const Vec3& direction, float length) const {
  const Vec3 end = c + direction * length;
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // Distance to a plane changes linearly along the sweep, so the larger end value decides
    // whether all of it is outside.
    if (std::max(glm::dot(n, c), glm::dot(n, end)) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace romp
