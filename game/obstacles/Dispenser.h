#pragma once
// A hazard that fires projectiles in an endless cycle: a projectile grows from nothing in the holder
// (a descendant named "[Projectile Parent]") in 0.25 s, waits shootingDelay, is fired along the
// dispenser's up axis with a randomised impulse, and a second later the next one starts to grow.
// What a projectile does to a runner, and how it goes away, is up to what its template carries.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

namespace romp {

class Dispenser : public Behaviour {
 public:
  Template projectilePrefab;              // its root must carry a rigid body
  Template particlePrefab;                // copied at the holder at each shot
  float shootingDelay = 0.0f;             // s a fully grown projectile waits before it is fired
  float power = 0.0f;                     // N·s, base size of the firing impulse
  float randomPowerMinMultiplier = 0.0f;  // the impulse is power times a factor drawn in this range
  float randomPowerMaxMultiplier = 0.0f;

  // Loads a new projectile into the holder, at scale zero.
  void CreateArrow();
  // Fires the loaded projectile and starts the one-second wait before the next load.
  void Shoot();

  void OnStart() override;
  void OnFixedUpdate() override;

  // The holder found at start (the dispenser's own transform when no descendant is named for it).
  Transform* ArrowsParent() const { return arrowsParent.Get(); }
  // The projectile being loaded or waiting; empty between a shot and the next load.
  SceneObject* CurrentArrow() const { return currentArrow.Get(); }
  bool ArrowReady() const { return arrowReady; }

  static constexpr const char* kHolderName = "[Projectile Parent]";
  static constexpr float kGrowRate = 4.0f;     // full size after 1 / kGrowRate seconds
  static constexpr float kReloadDelay = 1.0f;  // s from a shot to the next load

 private:
  Transform* FindHolder() const;

  Ref<Transform> arrowsParent;
  Ref<SceneObject> currentArrow;
  bool arrowReady = true;
  float arrowSize = 0.0f;
  float timeToShoot = 0.0f;
  float delayToSpawn = 0.0f;
};

}  // namespace romp
