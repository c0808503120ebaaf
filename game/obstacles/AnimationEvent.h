#pragma once
// Lets an animation clip switch its own object off: a clip event named "SelfDisable" on the object's
// property animator hides the object at that moment (a banner at the end of its show animation). The
// object stays in the scene and can be shown again, which plays its clip again.
#include "engine/animation/OperationReceiver.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class AnimationEvent : public Behaviour, public OperationReceiver {
 public:
  AnimationEvent();

  // Sets the own scene object inactive.
  void SelfDisable();
};

}  // namespace romp
