#include "game/characters/JumpTrigger.h"

#include "engine/physics/Collider.h"
#include "game/characters/Player.h"

namespace romp {

// Only a collider on the bot's own object counts; ragdoll bones sit on child objects.
void JumpTrigger::OnTriggerExit(Collider& other) {
  if (Player* runner = other.Owner().GetComponent<Player>()) runner->Jump();
}

}  // namespace romp
