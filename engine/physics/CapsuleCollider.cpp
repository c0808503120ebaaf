/*
 * Builds a Bullet capsule from a radius, a full height including both round ends, and an axis.
 * Setters report real changes through ShapeChanged, and BuildShape applies the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeSizes.h"

namespace romp {

CapsuleCollider::CapsuleCollider(float radius, float height, const Vec3& center, Direction direction)
    : radius_(radius), height_(height), direction_(direction) {
  SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
  using namespace shape_sizes;
  const int axis = static_cast<int>(direction_);
  const float along = std::fabs(scale[axis]);
  // A capsule's cross-section stays round, so the larger of the two sideways scales widens it. For
  // Y (index 1) these are Z and X.
  const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = Length(radius_ * across);
  // Bullet's height is the distance between the centres of the two ends.
  const float mid = std::max(std::fabs(height_) * along - 2.0f * r, 0.0f);
  // A height shorter than both ends together gives mid 0, a sphere. Height 2 with r 0.5 and scale
  // 1 gives mid 1.
  switch (direction_) {
    case Direction::X:
      return std::make_unique<btCapsuleShapeX>(r, mid);
    case Direction::Z:
      return std::make_unique<btCapsuleShapeZ>(r, mid);
    case Direction::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(r, mid);
}

}  // namespace romp
