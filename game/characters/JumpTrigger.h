#pragma once
// A volume that makes a bot jump as it leaves it (the edge before a gap); the player's runner is not
// affected.
#include "engine/scene/Behaviour.h"

namespace romp {

class JumpTrigger : public Behaviour {
 public:
  void OnTriggerExit(Collider& other) override;
};

}  // namespace romp
