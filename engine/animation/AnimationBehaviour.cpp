/*
 * Keeps a component registered with the animation system of the scene it is in, from attachment to
 * removal; a scene change leaves the old system before joining the new.
 */
#include "engine/animation/AnimationBehaviour.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Scene.h"

namespace romp {

void AnimationBehaviour::OnAttach() {
  GetScene().System<AnimationSystem>().Add(*this);
}

void AnimationBehaviour::OnRemove() {
  if (auto* system = GetScene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void AnimationBehaviour::OnSceneChanged(Scene& from) {
  if (auto* system = from.FindSystem<AnimationSystem>()) system->Remove(*this);
  GetScene().System<AnimationSystem>().Add(*this);
}

}  // namespace romp
