/*
 * Keeps a sphere's radius and builds its Bullet shape from that radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeSizes.h"

namespace romp {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) {
  SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  return std::make_unique<btSphereShape>(shape_sizes::Length(radius_ * shape_sizes::MaxAbs(scale)));
}

}  // namespace romp
