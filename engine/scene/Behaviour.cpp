/*
 * Turns the enabled flag into paired OnEnable and OnDisable calls, with live_ telling which of the
 * two is due, and hands routines to the manager's scheduler under this behaviour's name.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace romp {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Raised even before creation: StartPending skips its pass while the revision stands, and would
  // miss a behaviour enabled since.
  SceneObject::BumpHierarchyRevision();
  if (!created_ || !Owner().ActiveInHierarchy()) return;
  if (enabled && !live_) {
    live_ = true;
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisable();
  }
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && created_ && Owner().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // An inactive object runs no routines.
  if (!Owner().ActiveInHierarchy() || !IsAlive()) return RoutineHandle();
  return RoutineHandle(GetScene().Manager().Routines().Start(this, std::move(routine)));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  GetScene().Manager().Routines().Stop(handle.State());
}

void Behaviour::StopAllRoutines() {
  GetScene().Manager().Routines().StopOwner(this);
}

}  // namespace romp
