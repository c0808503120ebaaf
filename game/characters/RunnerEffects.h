#pragma once
// What a runner's moves look like beyond its limbs: a puff of dust where it lands and where it dives,
// a ring of little stars over its head while it is down, a short squash as it lands and a stretch as
// it takes off (the drawn body only: see DrawScale), confetti and a ring of light where it qualifies
// (more of both for the first one in), and a small shake of the camera when the player's runner is
// knocked down. It only reads the runner: what it makes draws from random sources of its own and
// touches nothing a runner, a bot or the round reads, so a round runs the same with it or without it.
//
// "Reduce motion" in the settings leaves out the camera's shake and the rings of light; the dust,
// the stars, the confetti and the squash stay.
#include "engine/render/DrawScale.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class Player;

class RunnerEffects : public Behaviour {
 public:
  // Nobody sees a headless run: runners get no effects there unless a test asks for them.
  static bool Wanted();
  static void ShowWhenHeadless(bool show);

  // The names of what it leaves in the scene, one object each, at the scene's root.
  static constexpr const char* kLandingDust = "LandingDust";
  static constexpr const char* kDiveDust = "DiveDust";
  static constexpr const char* kKnockStars = "KnockStars";
  static constexpr const char* kQualifyConfetti = "QualifyConfetti";
  static constexpr const char* kLightRing = "LightRing";

  Ref<Player> runner;
  Ref<Transform> head;         // the stars circle above it; above the runner's feet without one
  Ref<DrawScale> drawnBody;    // on the bone everything that shows hangs below
  float landingSpeed = 2.5f;   // m/s downwards at least for a landing to raise dust (a hop does not)
  float squash = 0.24f;        // how much a hard landing flattens the body (0..1 of its height)
  float stretch = 0.16f;       // how much a take-off lengthens it
  float shapeSeconds = 0.22f;  // how long either lasts
  float knockShake = 0.6f;     // camera shake of the player's runner's knock-down, 0..1

  // The drawing scale of the body as it stands this frame (1 outside a squash or a stretch).
  Vec3 BodyScale() const { return drawnBody ? drawnBody->scale : Vec3(1.0f); }

  // After the runners' own steps, so it sees this frame's landing, jump and knock-down.
  int ExecutionOrder() const override { return 60; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Leave(const char* name, const ParticleEffect& effect, const Vec3& at);
  void Reshape(float amount);
  void EndStars();
  Vec3 Feet() const;
  Vec3 OverHead() const;

  bool wasGrounded_ = true;
  bool wasHitted_ = false;
  bool wasQualified_ = false;
  bool hadSlided_ = false;
  int jumpsSeen_ = 0;
  float fallSpeed_ = 0.0f;    // fastest downward speed since it left the ground, m/s
  float shapeAmount_ = 0.0f;  // + stretch, - squash
  float shapeTime_ = -1.0f;   // seconds into the current one; below 0 when none
  Ref<ParticleEmitter> stars_;
};

}  // namespace romp
