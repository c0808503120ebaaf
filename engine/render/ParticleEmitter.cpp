/*
 * Launches particles from an effect's settings and moves them in world space. Play and Stop only
 * set flags and timers; Step does the work: it ages and moves the live particles, drops the dead,
 * then emits the pending burst and what the rate owes. When emission is over and the last particle
 * gone, it closes the effect and may destroy the owner. The emitter must stay listed in the render
 * world of its current scene.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

// Each emitter draws from its own stream so effects never disturb the game's random sequence.
uint64_t NextEmitterSeed() {
  static uint64_t counter = 0;
  return 0x9e3779b97f4a7c15ULL * ++counter;
}

// v must be unit length. Near the y axis the cross product with y would shrink towards zero, so x
// is used there instead.
Vec3 AnyPerpendicular(const Vec3& v) {
  const Vec3 other = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

void ParticleEmitter::OnAttach() {
  random_ = RandomSource(NextEmitterSeed());
  active_ = Owner().ActiveInHierarchy();
  RenderWorld::Of(GetScene()).Add(this);
  if (effect.playOnStart) Play();
}

void ParticleEmitter::OnSceneChanged(Scene& from) {
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void ParticleEmitter::OnRemove() {
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

void ParticleEmitter::Play() {
  emitting_ = true;
  burstPending_ = effect.burst > 0;
  emitTime_ = 0.0f;
  emitCarry_ = 0.0f;
  started_ = true;
}

// started_ stays set, so the next Step still finishes an effect that has emptied, including the
// destruction of its object.
void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  burstPending_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  if (count > 0) started_ = true;
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Quat rotation = t.Rotation();
  Vec3 dir = rotation * effect.direction;
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vec3(0, 1, 0);
  // dir, side and up form a perpendicular unit frame, in which both launch shapes below are built.
  const Vec3 side = AnyPerpendicular(dir);
  const Vec3 up = glm::cross(dir, side);
  // A spread of 60 degrees gives 0.5, so cosA below runs from 0.5 to 1.
  const float cosSpread = std::cos(glm::radians(std::clamp(effect.spread, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin + random_.InsideUnitSphere() * effect.emitRadius;
    Vec3 launch;
    if (effect.emitRing > 0.0f) {
      const float phi = random_.Range(0.0f, 6.2831853f);
      const Vec3 out = side * std::cos(phi) + up * std::sin(phi);
      // At tilt 0 the launch is straight outwards, at 90 degrees straight along dir; the clamp
      // keeps it from leaning back towards the centre.
      const float tilt = glm::radians(random_.Range(0.0f, std::clamp(effect.spread, 0.0f, 90.0f)));
      p.position += out * effect.emitRing;
      launch = out * std::cos(tilt) + dir * std::sin(tilt);
    } else {
      // Uniform over the cap of directions within the spread.
      const float cosA = LerpUnclamped(cosSpread, 1.0f, random_.Value());
      // Rounding can push the difference just below zero, whose root would be NaN.
      const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
      const float phi = random_.Range(0.0f, 6.2831853f);
      launch = dir * cosA + (side * std::cos(phi) + up * std::sin(phi)) * sinA;
    }
    p.velocity = launch * random_.Range(effect.speed.x, effect.speed.y);
    // The floor keeps the division by lifetime in LifeFraction finite.
    p.lifetime = std::max(random_.Range(effect.lifetime.x, effect.lifetime.y), 1e-3f);
    p.startSize = random_.Range(effect.startSize.x, effect.startSize.y);
    p.spinSpeed = random_.Range(effect.spin.x, effect.spin.y);
    if (effect.style == ParticleEffect::Style::Confetti) {
      p.rotation = random_.Rotation();
      p.spinAxis = random_.OnUnitSphere();
    } else {
      p.rotation = AngleAxis(random_.Range(0.0f, 360.0f), Vec3(0, 0, 1));
      p.spinAxis = Vec3(0, 0, 1);
    }
    const auto n = static_cast<int>(effect.colors.size());
    p.color = n > 0 ? effect.colors[static_cast<size_t>(random_.Range(0, n))] : Vec4(1.0f);
    particles_.push_back(p);
  }
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  return p.startSize * LerpUnclamped(1.0f, effect.endSize, Clamp01(p.LifeFraction()));
}

float ParticleEmitter::AlphaOf(const Particle& p) const {
  const float f = Clamp01(p.LifeFraction());
  float a = 1.0f;
  // The lower of the two ramps wins. With fadeIn 0.1 and fadeOut 0.35, a particle at 0.05 of its
  // life has alpha 0.5, and at 0.9 about 0.29, each times its colour's alpha.
  if (effect.fadeIn > 0.0f) a = std::min(a, f / effect.fadeIn);
  if (effect.fadeOut > 0.0f) a = std::min(a, (1.0f - f) / effect.fadeOut);
  return Clamp01(a) * p.color.a;
}

void ParticleEmitter::Step(float dt) {
  dt = std::max(dt, 0.0f);
  // An exponential makes the drag itself independent of frame length: two steps of 0.5 s damp as
  // much as one of 1 s.
  const float damping = std::exp(-effect.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + effect.gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation = glm::normalize(AngleAxis(p.spinSpeed * dt, p.spinAxis) * p.rotation);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  // Emission follows the movement, so new particles are first shown at their starting place with
  // age 0.
  if (emitting_) {
    if (burstPending_) {
      Emit(effect.burst);
      burstPending_ = false;
    }
    emitTime_ += dt;
    // With a duration of 0 and no loop, the first step of positive length is already past the end,
    // so just the burst goes out.
    const bool inTime = effect.loop || emitTime_ <= effect.duration;
    if (effect.rate > 0.0f && inTime) {
      // The fraction carries over: at rate 30 and steps of 0.05 s, 1.5 are owed, 1 is emitted and
      // 0.5 kept, so the next step emits 2.
      emitCarry_ += effect.rate * dt;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= float(n);
      Emit(n);
    }
    if (!effect.loop && emitTime_ >= effect.duration) emitting_ = false;
  }

  // Finished once everything it ever emitted is gone; an emitter waiting for Play is not finished.
  if (started_ && !emitting_ && particles_.empty()) {
    // Cleared so that the ending is handled once; Play, or Emit with a positive count, sets it
    // again.
    started_ = false;
    if (effect.destroyObjectWhenDone) Destroy(&Owner());
  }
}

}  // namespace romp
