/*
 * Moves a piece of scenery by working out its whole pose afresh from the game time on each update.
 * OnStart stores the rest poses, and OnUpdate writes the results of PositionAt and RotationAt over
 * the transform, so no error builds up, and a pose set from elsewhere after the start is lost.
 */
#include "game/courses/SceneryMotion.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace romp {
namespace {
constexpr float kTau = 6.2831853f;

float Wave(double t, float period, float phase) {
  if (std::abs(period) < 1e-3f) return 0.0f;
  // The whole turns are dropped in double before narrowing, so motion stays smooth after hours of
  // play.
  return std::sin(static_cast<float>(std::fmod(t / double(period), 1.0)) * kTau + phase);
}
}  // namespace

Vec3 SceneryMotion::PositionAt(double t) const {
  Vec3 p = home_ + kWorldUp * (bobHeight * Wave(t, bobPeriod, phase));
  if (circleRadius > 0.0f && std::abs(circlePeriod) > 1e-3f) {
    const float a = static_cast<float>(std::fmod(t / double(circlePeriod), 1.0)) * kTau + phase;
    p += Vec3(std::cos(a), 0.0f, std::sin(a)) * circleRadius;
  }
  return p;
}

Quat SceneryMotion::RotationAt(double t) const {
  Quat q = homeRotation_;
  if (circleRadius > 0.0f && std::abs(circlePeriod) > 1e-3f) {
    // Facing along the circle: the tangent of the glide.
    const float a = static_cast<float>(std::fmod(t / double(circlePeriod), 1.0)) * kTau + phase;
    const float turn = circlePeriod > 0.0f ? 1.0f : -1.0f;
    // With a negative period the angle runs backwards, so the tangent is flipped to keep the piece
    // facing its travel.
    q = LookRotation(Vec3(-std::sin(a), 0.0f, std::cos(a)) * turn) * homeRotation_;
  }
  if (swayDegrees != 0.0f) {
    q = q * glm::angleAxis(glm::radians(swayDegrees * Wave(t, swayPeriod, phase)), glm::normalize(swayAxis));
  }
  return q;
}

void SceneryMotion::OnStart() {
  home_ = GetTransform().localPosition;
  homeRotation_ = GetTransform().localRotation;
  if (leftWing) leftHome_ = leftWing->localRotation;
  if (rightWing) rightHome_ = rightWing->localRotation;
}

void SceneryMotion::OnUpdate() {
  const double t = Time::GameTime();
  Transform& tr = GetTransform();
  tr.localPosition = PositionAt(t);
  tr.localRotation = RotationAt(t);
  if (flapDegrees != 0.0f) {
    const float flap = glm::radians(flapDegrees * Wave(t, flapPeriod, phase));
    if (leftWing) leftWing->localRotation = leftHome_ * glm::angleAxis(flap, kWorldForward);
    // The opposite sign mirrors the left wing, so both rise together.
    if (rightWing) rightWing->localRotation = rightHome_ * glm::angleAxis(-flap, kWorldForward);
  }
}

}  // namespace romp
