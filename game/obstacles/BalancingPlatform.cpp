#include "game/obstacles/BalancingPlatform.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace romp {

void BalancingPlatform::OnCreate() {
  if (!rb) rb = Owner().GetComponentInChildren<Rigidbody>(true);
}

float BalancingPlatform::TiltOf(const Quat& rotation) {
  float x = EulerAngles(rotation).x;
  if (x > 180.0f) x -= 360.0f;
  return x;
}

void BalancingPlatform::OnFixedUpdate() {
  if (!rb) return;
  const float tilt = TiltOf(rb->Rotation());
  if (tilt > maxX || tilt < -maxX) rb->SetAngularVelocity(Vec3(0.0f));
}

}  // namespace romp
