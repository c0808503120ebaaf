#pragma once
// Marks a course object and tells a runner that touches it how to react: knocked down, carried, bounced.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class Obstacle : public Behaviour {
 public:
  Ref<Rigidbody> rb;           // the obstacle's body, whose velocity a riding runner carries
  bool canKnockDown = false;   // a touching runner that is standing is knocked down
  bool applyVelocity = false;  // a touching runner rides it
  bool ignoreY = false;        // riding drops the vertical part of the carried velocity
  bool bounce = false;         // each step of the contact knocks down and pushes along the contact normal
  float bounciness = 0.0f;     // size of that push (N·s)
};

}  // namespace romp
