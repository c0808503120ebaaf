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
  // A class without its own per-frame hook runs the empty one here once, and the frame loop stops
  // calling that hook on it: most behaviours have none of the three.
  virtual void OnFixedUpdate() { skips_ |= kSkipsFixedUpdate; }
  virtual void OnUpdate() { skips_ |= kSkipsUpdate; }
  virtual void OnLateUpdate() { skips_ |= kSkipsLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics reports: the other collider and the contact points, normals pointing towards this body. The
  // empty ones mark the behaviour too, so that reports pass by objects where nothing hears them.
  virtual void OnContactBegin(const Collision& /*collision*/) { skips_ |= kSkipsContactBegin; }
  virtual void OnContactStay(const Collision& /*collision*/) { skips_ |= kSkipsContactStay; }
  virtual void OnContactEnd(const Collision& /*collision*/) { skips_ |= kSkipsContactEnd; }
  virtual void OnTriggerEnter(Collider& /*other*/) { skips_ |= kSkipsTriggerEnter; }
  virtual void OnTriggerExit(Collider& /*other*/) { skips_ |= kSkipsTriggerExit; }

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class ContactTracker;
  friend class Scene;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and not yet matched by OnDisable
  bool registered_ = false;
  enum : uint8_t {
    kSkipsFixedUpdate = 1,
    kSkipsUpdate = 2,
    kSkipsLateUpdate = 4,
    kSkipsContactBegin = 8,
    kSkipsContactStay = 16,
    kSkipsContactEnd = 32,
    kSkipsTriggerEnter = 64,
    kSkipsTriggerExit = 128,
  };
  // The hooks this behaviour's class leaves empty, as far as they have been called.
  uint8_t skips_ = 0;
  uint64_t sequence_ = 0;
  int order_ = 0;
};

}  // namespace romp
