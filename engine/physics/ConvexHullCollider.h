#pragma once
// A convex hull collider around a set of local points (hexagonal floor tiles and other prisms).
#include <vector>

#include "engine/physics/Collider.h"

namespace romp {

class ConvexHullCollider : public Collider {
 public:
  explicit ConvexHullCollider(std::vector<Vec3> points = Prism(6, 0.5f, 0.2f),
                              const Vec3& center = Vec3(0.0f));

  // Local points (m, before scale) whose convex hull is the shape; the hull's surface passes through them.
  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);

  // The corners of an upright regular prism centred on the origin: `sides` corners on a circle of
  // `radius` (m) in the xz plane, the first on +x, at y = ±height / 2.
  static std::vector<Vec3> Prism(int sides, float radius, float height);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

 private:
  std::vector<Vec3> points_;
};

}  // namespace romp
