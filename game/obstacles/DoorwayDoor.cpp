#include "game/obstacles/DoorwayDoor.h"

#include "engine/physics/Collision.h"
#include "game/obstacles/Doorway.h"

namespace romp {

void DoorwayDoor::OnContactBegin(const Collision& collision) {
  Doorway* frame = doorway.Get();
  if (!frame) return;
  // Whatever touched it: a runner, a falling leaf, a ragdoll's arm.
  if (breakable) {
    // The leaves fly on the way the blow went.
    frame->BurstOpen(collision.ContactCount() > 0 ? collision.GetContact(0).normal : Vec3(0.0f));
  } else {
    frame->MarkExplored();
  }
}

}  // namespace romp
