#pragma once
// The six planes of a view volume, for culling bounding spheres.
#include <array>

#include "engine/core/Types.h"

namespace romp {

class Frustum {
 public:
  // From a view-projection matrix with OpenGL clip space (depth -1..1); planes point inwards.
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere lies wholly outside some plane.
  bool Intersects(const Vec3& center, float radius) const;
  // The same for the sphere swept from center along direction (unit length) for length metres:
  // what a caster's shadow may cover, with direction the light's.
  bool IntersectsSwept(const Vec3& center, float radius, const Vec3& direction, float length) const;

 private:
  std::array<Vec4, 6> planes_;
};

}  // namespace romp
