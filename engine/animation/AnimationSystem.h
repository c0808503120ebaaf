#pragma once
// The per-scene system that steps every animator and property animator of the scene once per frame,
// after the per-frame hooks and routines (so parameters set in OnUpdate show in the same frame's pose).
#include <cstddef>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace romp {

class AnimationBehaviour;
class Scene;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}

  // Advances, in the order they were added, every member that is active and enabled, by frame time.
  void AfterUpdate() override;

  void Add(AnimationBehaviour& member);
  void Remove(AnimationBehaviour& member);
  // Members registered in this scene (active or not).
  size_t Count() const;
  Scene& GetScene() const { return scene_; }

 private:
  Scene& scene_;
  std::vector<AnimationBehaviour*> members_;  // null where one left during a pass
  bool stepping_ = false;
};

}  // namespace romp
