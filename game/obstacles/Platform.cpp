/*
 * Physics callbacks record what a touch revealed: entering a trap hides the block and sets
 * isDisabled, while contact with a solid one sets isExplored.
 */
#include "game/obstacles/Platform.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneObject.h"

namespace romp::guessblock {

Ref<CloudSpawner> CloudSpawner::Instance;

void Platform::OnCreate() {
  if (!boxCollider) boxCollider = Owner().GetComponentInChildren<BoxCollider>(true);
  if (!waypoint) waypoint = Owner().GetComponentInChildren<Waypoint>(true);
}

void Platform::OnTriggerEnter(Collider& /*other*/) {
  // Only a trap is a trigger volume; whatever stepped in falls through.
  if (isDisabled) return;
  if (CloudSpawner* course = CloudSpawner::Instance.Get())
    course->SpawnCloudParticle(GetTransform().Position());
  // The flag stays readable on the inactive object, so BlockRows::ShuffledRemaining can pass over
  // a vanished block.
  Owner().SetActive(false);
  isDisabled = true;
}

void Platform::OnContactBegin(const Collision& /*collision*/) {
  isExplored = true;
}

void Platform::OnLateUpdate() {
  // IsSolid also establishes that boxCollider is set, which the dereference below relies on.
  if (!DebugDraw::Enabled() || !IsSolid()) return;
  const Transform& t = boxCollider->GetTransform();
  DebugDraw::Box(t.TransformPoint(boxCollider->Center()), 0.5f * boxCollider->Size(), t.Rotation(),
                 Vec4(0.3f, 1.0f, 0.4f, 1.0f));
}

}  // namespace romp::guessblock
