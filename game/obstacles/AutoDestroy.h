#pragma once
// Removes its object after a lifetime, leaving an effect behind, or at once and without the effect when
// the object falls below a height: the end of every fired projectile.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

namespace romp {

class AutoDestroy : public Behaviour {
 public:
  float height = 0.0f;       // m, world height below which the object is removed
  float time = 0.0f;         // s of life
  Template destroyParticle;  // left at the object's position when its life runs out

  void OnUpdate() override;

  float CurrentTime() const { return currentTime; }

 private:
  float currentTime = 0.0f;
};

}  // namespace romp
