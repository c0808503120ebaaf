#pragma once
// A per-scene service (the physics world, the animators) that the frame loop steps at fixed points.

namespace romp {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One physics step of dt seconds, after every behaviour's fixed-step hook.
  virtual void FixedStep(float /*dt*/) {}
  // After every behaviour's per-frame hook and the routines of the frame.
  virtual void AfterUpdate() {}
  // After every late hook, before drawing.
  virtual void AfterLateUpdate() {}
  // Once the frame is drawn, before the routines that wait for the end of the frame.
  virtual void AfterDraw() {}
};

}  // namespace romp
