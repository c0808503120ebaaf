#pragma once
// Base of the components the animation system steps once per frame, after the per-frame hooks and
// routines: the animator and the property animator.
#include "engine/scene/Behaviour.h"

namespace romp {

class AnimationBehaviour : public Behaviour {
 public:
  ~AnimationBehaviour() override = default;

  // Moves the animation on by dt seconds; the system calls it while the component is active and enabled.
  virtual void Advance(float dt) = 0;

  // Steps with unscaled time, so it keeps playing while the game is paused or slowed.
  bool useUnscaledTime = false;

 protected:
  void OnAttach() override;
  void OnRemove() override;
  void OnSceneChanged(Scene& from) override;
};

}  // namespace romp
