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
  rotation = GetTransform().EulerAngles();
}

void Rotator::OnUpdate() {
  rotation += rotationSpeed * Time::DeltaTime();
}

void Rotator::OnFixedUpdate() {
  if (rb) rb->MoveRotation(Euler(rotation));
}

}  // namespace romp
