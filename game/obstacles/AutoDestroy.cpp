#include "game/obstacles/AutoDestroy.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace romp {

void AutoDestroy::OnUpdate() {
  SceneObject& self = Owner();
  SceneManager& manager = self.GetScene().Manager();
  if (GetTransform().Position().y < height) manager.Destroy(&self);
  // Both tests run every frame: running out of time in the frame of the fall still leaves the effect.
  currentTime += Time::DeltaTime();
  if (currentTime > time) {
    if (destroyParticle.Valid())
      destroyParticle.Instantiate(self.GetScene(), GetTransform().Position(),
                                  destroyParticle.DefaultRotation());
    manager.Destroy(&self);
  }
}

}  // namespace romp
