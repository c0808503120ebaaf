#include "game/obstacles/Rotator.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace romp {

void Rotator::OnCreate() {
  if (!rb) rb = Owner().GetComponent<Rigidbody>();
  if (!rb) rb = &Owner().AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  rb->SetInterpolation(Rigidbody::Interpolation::Interpolate);
}

void Rotator::OnStart() {
  rotation = stepRotation = GetTransform().EulerAngles();
}

void Rotator::OnUpdate() {
  rotation += rotationSpeed * Time::DeltaTime();
}

void Rotator::OnFixedUpdate() {
  // The body turns by the same angle every physics step. Sent the per-frame angles instead, it turned
  // in the first step of a frame and stood in the others whenever frames ran several steps (below
  // 50 fps): a runner it hit was shoved clear in one step and never felt the touch persist.
  stepRotation += rotationSpeed * Time::FixedDeltaTime();
  if (rb) rb->MoveRotation(Euler(stepRotation));
}

void Rotator::OnContactStay(const Collision& collision) {
  if (throwSpeed <= 0.0f || !rb || !collision.collider) return;
  // The whole of what was touched goes: a ragdoll's limbs are bodies of their own, and a body thrown
  // without them was dragged back onto the part by them.
  Rigidbody* whole = nullptr;
  for (Transform* t = &collision.collider->Owner().GetTransform(); t; t = t->Parent()) {
    Rigidbody* body = t->Owner().GetComponent<Rigidbody>();
    if (body && !body->IsKinematic()) whole = body;
  }
  if (!whole) return;
  Vec3 travel = rb->GetPointVelocity(whole->WorldCenterOfMass());
  travel.y = 0.0f;
  const float surfaceSpeed = glm::length(travel);
  if (surfaceSpeed < 1e-3f) return;
  travel /= surfaceSpeed;
  Vec3 out = whole->WorldCenterOfMass() - rb->Position();
  out.y = 0.0f;
  if (glm::length(out) > 1e-3f) out = glm::normalize(out);
  // Half outward along the part: thrown straight ahead, a runner near the pole was caught again by
  // the faster outer part before it was up.
  travel = glm::normalize(travel + out);
  // Left to the contact alone, a part that sweeps low over the floor bulldozes a lying runner round in
  // front of it, or scoops it up onto its top by its edges: the body is thrown off ahead
  // instead, faster than the part can follow, and never upwards.
  const float speed = std::max(throwSpeed, 1.25f * surfaceSpeed);
  for (Rigidbody* body : whole->Owner().GetComponentsInChildren<Rigidbody>()) {
    if (body->IsKinematic()) continue;
    Vec3 v = body->Velocity();
    const float along = glm::dot(v, travel);
    if (along < speed) v += travel * (speed - along);
    v.y = std::min(v.y, 0.0f);
    body->SetVelocity(v);
  }
}

}  // namespace romp
