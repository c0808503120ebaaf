#pragma once
// A sphere collider; a non-uniform object scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace romp {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.0f));

  // Radius (m) before the object's scale.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

 private:
  float radius_;
};

}  // namespace romp
