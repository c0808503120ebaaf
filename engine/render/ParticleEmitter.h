#pragma once
// Emits and moves particles in world space each frame (after the late hooks, headless too). When a
// one-shot effect has no particles left it stops and, if its effect says so, destroys its object.
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"

namespace romp {

struct Particle {
  Vec3 position{0.0f};            // world, metres
  Vec3 velocity{0.0f};            // world, metres per second
  Quat rotation = kIdentityQuat;  // confetti: full orientation; billboards: turn about the view axis
  Vec3 spinAxis{0.0f, 0.0f, 1.0f};
  float spinSpeed = 0.0f;  // degrees per second
  float age = 0.0f;        // seconds since birth
  float lifetime = 1.0f;   // seconds
  float startSize = 0.3f;  // width at birth, metres
  Vec4 color{1.0f};

  float LifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(const ParticleEffect& effect) : effect(effect) {}

  ParticleEffect effect;

  // Starts emitting: the burst at the next step, then rate for the effect's duration (or for ever).
  void Play();
  // Stops emitting; the live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  // Emits count particles now.
  void Emit(int count);

  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  bool IsActive() const { return active_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  // Width (metres) and opacity (0..1) of a particle of this effect now.
  float SizeOf(const Particle& p) const;
  float AlphaOf(const Particle& p) const;

  // Advances the effect by dt seconds; the scene's render world calls it once per frame.
  void Step(float dt);

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override { active_ = active; }
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  std::vector<Particle> particles_;
  RandomSource random_;
  float emitTime_ = 0.0f;   // seconds since Play
  float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
  bool emitting_ = false;
  bool burstPending_ = false;
  bool started_ = false;  // has emitted since it last finished
  bool active_ = false;
};

}  // namespace romp
