#include "game/characters/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "game/characters/Player.h"

namespace romp {

// Only a collider on the runner's own object counts; ragdoll bones sit on child objects.
void Checkpoint::OnTriggerEnter(Collider& other) {
  if (Player* p = other.Owner().GetComponent<Player>()) p->checkpoint = this;
}

}  // namespace romp
