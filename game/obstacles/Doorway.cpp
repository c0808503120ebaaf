/*
 * Links door leaves to their frame at creation and throws them off when the doorway is burst open.
 * Each burst switches gravity on for the leaves, but the throw, the removal timers, the effect and
 * the sound come with the first one only.
 */
#include "game/obstacles/Doorway.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/obstacles/AutoDestroy.h"
#include "game/obstacles/DoorwayDoor.h"

namespace romp {

void Doorway::OnCreate() {
  if (doors.empty()) {
    for (DoorwayDoor* d : Owner().GetComponentsInChildren<DoorwayDoor>(true)) doors.emplace_back(d);
  }
  if (!waypoint) waypoint = Owner().GetComponentInChildren<Waypoint>(true);
  for (const Ref<DoorwayDoor>& d : doors) {
    if (d) d->doorway = this;
  }
}

void Doorway::BurstOpen(const Vec3& push) {
  const bool first = !isOpened;
  // Every leaf below the frame, also any beyond the first two.
  for (DoorwayDoor* d : Owner().GetComponentsInChildren<DoorwayDoor>(true)) {
    if (d->rb) d->rb->SetUseGravity(true);
  }
  isOpened = true;
  if (!first) return;
  Vec3 away(push.x, 0.0f, push.z);
  // A push with almost no level part, such as (0, 5, 0), cannot be normalised, so the frame's
  // forward stands in. Only the direction counts, not the strength.
  if (glm::length(away) < 1e-3f) away = GetTransform().Forward();
  away = glm::normalize(away);
  // Knocked off their hinges: thrown on, tipping over as they go.
  const Vec3 tip = glm::cross(kWorldUp, away);
  for (DoorwayDoor* d : Owner().GetComponentsInChildren<DoorwayDoor>(true)) {
    if (!d->rb) continue;
    d->rb->AddForce(away * kBurstSpeed + kWorldUp * 1.0f, Rigidbody::ForceMode::VelocityChange);
    d->rb->AddTorque(tip * 4.0f, Rigidbody::ForceMode::VelocityChange);
  }
  if (leavesGoneAfter > 0.0f) {
    // Fallen leaves would pile up in the way of everyone behind.
    for (DoorwayDoor* d : Owner().GetComponentsInChildren<DoorwayDoor>(true)) {
      AutoDestroy& gone = d->Owner().AddComponent<AutoDestroy>();
      // AutoDestroy removes whatever drops below its height without an effect; a floor this low
      // leaves the end to the timer, which does spawn it.
      gone.height = -1.0e6f;
      gone.time = leavesGoneAfter;
      gone.destroyParticle = leavesGoneEffect;
    }
  }
  if (burstEffect.Valid())
    burstEffect.Instantiate(Owner().GetScene(), GetTransform().Position(), GetTransform().Rotation());
  if (burstClip) {
    if (auto* source = Owner().GetComponent<AudioSource>()) source->PlayOneShot(burstClip, 0.8f);
  }
}

}  // namespace romp
