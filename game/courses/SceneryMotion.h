#pragma once
// The slow life of scenery: a sway about an axis, a bob up and down, a glide round a circle and the
// flap of a pair of wings. Each is a pure function of the game clock and the piece's own phase (never
// of the game's random source), so scenery moves the same in every run and changes no round.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class Transform;

class SceneryMotion : public Behaviour {
 public:
  float phase = 0.0f;  // radians added to every wave, so neighbours move out of step

  Vec3 swayAxis{0.0f, 0.0f, 1.0f};  // local axis the piece rocks about
  float swayDegrees = 0.0f;         // either way
  float swayPeriod = 4.0f;          // s for one rock there and back

  float bobHeight = 0.0f;  // m up and down
  float bobPeriod = 6.0f;  // s

  float circleRadius = 0.0f;   // m round the piece's starting point, in the horizontal
  float circlePeriod = 30.0f;  // s for one round; negative goes the other way

  Ref<Transform> leftWing, rightWing;  // flapped about their own z axes
  float flapDegrees = 0.0f;
  float flapPeriod = 0.5f;

  // The pose at a game time t (seconds): what OnUpdate applies, for tests and pictures.
  Vec3 PositionAt(double t) const;
  Quat RotationAt(double t) const;

  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec3 home_{0.0f};
  Quat homeRotation_ = kIdentityQuat;
  Quat leftHome_ = kIdentityQuat, rightHome_ = kIdentityQuat;
};

}  // namespace romp
