#include "game/obstacles/Rotator.h"

#include "engine/core/MathUtil.h"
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

}  // namespace romp
