#pragma once
// One leaf of a Door Rush doorway. A breakable leaf hangs in place until something touches it, then
// every leaf of its doorway falls out of the frame and the doorway is open; a solid one throws a runner
// back (it bounces) and tells everybody that its doorway is closed.
#include "game/obstacles/Obstacle.h"

namespace romp {

class Doorway;

class DoorwayDoor : public Obstacle {
 public:
  Ref<Doorway> doorway;    // the doorway the leaf belongs to
  bool breakable = false;  // set by the course's set-up

  void OnContactBegin(const Collision& collision) override;
};

}  // namespace romp
