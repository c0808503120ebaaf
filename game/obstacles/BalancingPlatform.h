#pragma once
// Holds a tilting platform within its limit about x: past it, the spin stops and the platform is put
// back at the limit. Physics does the tilting.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class BalancingPlatform : public Behaviour {
 public:
  float maxX = 0.0f;  // largest tilt about x either way, degrees
  Ref<Rigidbody> rb;  // found in its children when left empty

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnContactBegin(const Collision& collision) override;
  void OnContactStay(const Collision& collision) override;

  // The body's tilt about x in -180..180 degrees.
  static float TiltOf(const Quat& rotation);

 private:
  // Past the limit: stops the spin and turns the body back to the limit; returns whether it was past.
  bool PutBackAtLimit();
};

}  // namespace romp
