#pragma once
// A component with lifecycle hooks: the base of every game class.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

namespace romp {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }
  ~Behaviour() override = default;

  bool Enabled() const { return enabled_; }
  // Disabling stops this behaviour's hooks only; its routines keep running.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lower runs first, between classes; equal orders keep creation order.
  virtual int ExecutionOrder() const { return 0; }

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }

  // Hooks, in the order the frame loop calls them.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics reports: the other collider and the contact points, normals pointing towards this body.
  virtual void OnContactBegin(const Collision& /*collision*/) {}
  virtual void OnContactStay(const Collision& /*collision*/) {}
  virtual void OnContactEnd(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Scene;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and not yet matched by OnDisable
  bool registered_ = false;
  uint64_t sequence_ = 0;
  int order_ = 0;
};

}  // namespace romp
