#pragma once
// Stops a tilting platform's spin whenever it leans past its limit about x; physics does the tilting.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class BalancingPlatform : public Behaviour {
 public:
  float maxX = 0.0f;  // largest tilt about x either way, degrees
  Ref<Rigidbody> rb;  // found in its children when left empty

  void OnCreate() override;
  void OnFixedUpdate() override;

  // The body's tilt about x in -180..180 degrees.
  static float TiltOf(const Quat& rotation);
};

}  // namespace romp
