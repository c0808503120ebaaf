/*
 * Keeps a cylinder's measurements and turns them into a Bullet shape on request. Each setter
 * ignores an unchanged value, and otherwise stores the new one before calling ShapeChanged, so a
 * rebuild through BuildShape reads current fields.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeSizes.h"

namespace romp {

CylinderCollider::CylinderCollider(float radius, float height, const Vec3& center, Direction direction)
    : radius_(radius), height_(height), direction_(direction) {
  SetCenter(center);
}

void CylinderCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CylinderCollider::SetDirection(Direction direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::BuildShape(const Vec3& scale) const {
  using namespace shape_sizes;
  const int axis = static_cast<int>(direction_);
  // The cross-section stays round, so the larger cross-axis scale wins. Along Y with radius 0.5,
  // height 2 and scale (2, 3, 1), Length receives 0.5 * 2 = 1 here and 0.5 * 2 * 3 = 3 for half.
  const float r = Length(radius_ * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]));
  const float half = Length(0.5f * height_ * scale[axis]);
  switch (direction_) {
    case Direction::X:
      return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
    case Direction::Z:
      return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
    case Direction::Y:
      break;
  }
  return std::make_unique<btCylinderShape>(btVector3(r, half, r));
}

}  // namespace romp
