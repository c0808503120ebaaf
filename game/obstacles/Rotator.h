#pragma once
// A course part that spins at a fixed rate, moved kinematically so runners feel its surface speed.
#include "engine/core/Types.h"
#include "game/obstacles/Obstacle.h"

namespace romp {

class Rotator : public Obstacle {
 public:
  Vec3 rotationSpeed{0.0f};  // degrees per second about x, y and z
  // m/s: a body it touches leaves along the part's travel at least this fast (and faster than the part
  // there), never lifted by it. 0 leaves touching bodies to the physics alone.
  float throwSpeed = 0.0f;

  // Gives the object the kinematic, gravity-free, interpolated body a rotator needs, if it has none.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnContactStay(const Collision& collision) override;

  Vec3 CurrentAngles() const { return rotation; }

 private:
  Vec3 rotation{0.0f};      // current Euler angles, degrees; they grow without bound
  Vec3 stepRotation{0.0f};  // the body's Euler angles, advanced by physics time
};

}  // namespace romp
