#pragma once
// A cylinder collider with flat ends, along one local axis.
#include "engine/physics/Collider.h"

namespace romp {

class CylinderCollider : public Collider {
 public:
  // The local axis the cylinder stands along.
  enum class Direction { X, Y, Z };

  explicit CylinderCollider(float radius = 0.5f, float height = 2.0f, const Vec3& center = Vec3(0.0f),
                            Direction direction = Direction::Y);

  // Radius (m) before scale; the object's larger cross-axis scale applies.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // Length (m) between the flat ends, before scale.
  float Height() const { return height_; }
  void SetHeight(float height);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

 private:
  float radius_;
  float height_;
  Direction direction_;
};

}  // namespace romp
