/*
 * Qualifies a runner when the entering collider sits on the runner's own object.
 */
#include "game/characters/GoalTrigger.h"

#include "engine/physics/Collider.h"
#include "game/characters/Player.h"

namespace romp {

void GoalTrigger::OnTriggerEnter(Collider& other) {
  if (Player* p = other.Owner().GetComponent<Player>()) p->Qualified();
}

}  // namespace romp
