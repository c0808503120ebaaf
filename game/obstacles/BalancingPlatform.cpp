#include "game/obstacles/BalancingPlatform.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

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
  if (PutBackAtLimit()) return;
  // A spin that would carry it past the limit within this step is slowed to end there.
  const Quat rotation = rb->Rotation();
  const float tilt = TiltOf(rotation);
  const Vec3 axis = rotation * Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 spin = rb->AngularVelocity();
  const float rate = glm::degrees(glm::dot(spin, axis));
  const float dt = Time::FixedDeltaTime();
  const float next = tilt + rate * dt;
  if (dt > 0.0f && (next > maxX || next < -maxX)) {
    const float allowed = ((next > maxX ? maxX : -maxX) - tilt) / dt;
    rb->SetAngularVelocity(spin + axis * glm::radians(allowed - rate));
  }
}

// Contacts are reported after the step that they pushed in: what a blow tipped too far goes back at once.
void BalancingPlatform::OnContactBegin(const Collision&) {
  if (rb) PutBackAtLimit();
}

void BalancingPlatform::OnContactStay(const Collision&) {
  if (rb) PutBackAtLimit();
}

bool BalancingPlatform::PutBackAtLimit() {
  const Quat rotation = rb->Rotation();
  const float tilt = TiltOf(rotation);
  if (!(tilt > maxX || tilt < -maxX)) return false;
  rb->SetAngularVelocity(Vec3(0.0f));
  // Stopping the spin alone let a steady push (a runner walking into the low end) tip it on, step by
  // step, far past its limit: it is also put back at the limit.
  Vec3 euler = EulerAngles(rotation);
  euler.x = tilt > 0.0f ? maxX : -maxX;
  rb->SetRotation(Euler(euler));
  return true;
}

}  // namespace romp
