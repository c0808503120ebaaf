/*
 * Funnels trigger and contact events into Touch, whose isEnabled flag lets one Disable routine
 * start, which recolours the tile and, after kDelay, switches the animator on.
 */
#include "game/obstacles/Hexagon.h"

#include "engine/scene/SceneObject.h"

namespace romp {

void Hexagon::OnCreate() {
  if (!animator) animator = Owner().GetComponent<PropertyAnimator>();
  if (!meshRenderer) meshRenderer = Owner().GetComponentInChildren<MeshRenderer>(true);
  if (animator && !isEnabled) animator->SetEnabled(false);
}

void Hexagon::OnTriggerEnter(Collider& /*other*/) {
  Touch();
}

void Hexagon::OnContactBegin(const Collision& /*collision*/) {
  Touch();
}

void Hexagon::Touch() {
  // The flag is not cleared again, so later touches cannot restart the delay.
  if (isEnabled) return;
  StartRoutine(Disable());
  isEnabled = true;
}

Routine Hexagon::Disable() {
  if (meshRenderer) meshRenderer->material = redMat;
  co_await WaitSeconds{kDelay};
  if (animator) animator->SetEnabled(true);
}

}  // namespace romp
