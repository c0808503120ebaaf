#pragma once
// The finish volume: a runner entering it qualifies.
#include "engine/scene/Behaviour.h"

namespace romp {

class GoalTrigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace romp
