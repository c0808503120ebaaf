#include "game/round/DoorRush.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "game/round/DoorwayDoor.h"

namespace romp {

Ref<DoorRush> DoorRush::DoorRushInstance;

void DoorRush::OnCreate() {
  Minigame::OnCreate();
  DoorRushInstance = this;
}

void DoorRush::OnStart() {
  Minigame::OnStart();
  SetUpDoors();
}

void DoorRush::SetUpDoors() {
  for (const DoorWayGroup& row : doorWayGroups) {
    const int n = static_cast<int>(row.doorways.size());
    if (n == 0) continue;
    const int a = Random::Range(0, n), b = Random::Range(0, n), c = Random::Range(0, n);
    for (int j = 0; j < n; ++j) {
      Doorway* doorway = row.doorways[size_t(j)].Get();
      if (!doorway) continue;
      const bool breakable = IsBreakable(j, n, a, b, c);
      for (size_t k = 0; k < doorway->doors.size() && k < 2; ++k) {
        DoorwayDoor* door = doorway->doors[k].Get();
        if (!door) continue;
        if (breakable) {
          door->breakable = true;
          // Hanging in the frame, free to be knocked out of it.
          if (door->rb) {
            door->rb->SetUseGravity(false);
            door->rb->SetKinematic(false);
          }
          door->Owner().SetLayer(Layers::Default);
        } else {
          door->bounce = true;
        }
      }
    }
  }
}

}  // namespace romp
