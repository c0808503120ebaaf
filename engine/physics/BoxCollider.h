#pragma once
// A box collider: full extents along the object's local axes.
#include "engine/physics/Collider.h"

namespace romp {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& size = Vec3(1.0f), const Vec3& center = Vec3(0.0f));

  // Full edge lengths (m) before the object's scale.
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

 private:
  Vec3 size_;
};

}  // namespace romp
