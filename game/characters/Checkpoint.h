#pragma once
// A trigger volume that becomes the current checkpoint of every runner entering it.
#include "engine/scene/Behaviour.h"

namespace romp {

class Checkpoint : public Behaviour {
 public:
  Ref<Transform> respawnPoint;      // position and rotation of a respawned runner
  float respawnPointRadius = 1.0f;  // m, for the editor marker only
  float fallingHeight = 10.0f;      // m below this object at which a runner is respawned

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace romp
