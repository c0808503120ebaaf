#include "game/characters/JumpTrigger.h"

#include "engine/physics/Collider.h"
#include "game/opponents/AI.h"

namespace romp {

// Only a collider on the bot's own object counts; ragdoll bones sit on child objects.
void JumpTrigger::OnTriggerExit(Collider& other) {
  if (AI* bot = other.Owner().GetComponent<AI>()) bot->Jump();
}

}  // namespace romp
