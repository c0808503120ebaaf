/*
 * Registers the object's switch-off under a name at construction, for lookup by name.
 */
#include "game/obstacles/AnimationEvent.h"

namespace romp {

AnimationEvent::AnimationEvent() {
  ExposeOperation("SelfDisable", [this] { SelfDisable(); });
}

void AnimationEvent::SelfDisable() {
  Owner().SetActive(false);
}

}  // namespace romp
