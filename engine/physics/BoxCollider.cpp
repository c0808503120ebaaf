#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeSizes.h"

namespace romp {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) {
  SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
  // btBoxShape keeps its outer faces where asked and shrinks its margin for thin boxes itself.
  return std::make_unique<btBoxShape>(bt::ToBt(shape_sizes::Extents(size_ * scale * 0.5f)));
}

}  // namespace romp
