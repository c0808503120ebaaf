/*
 * Turns changes in the runner's state into one-shot effects by comparing, once a frame, what the
 * runner reports now with what was stored the frame before. OnStart fills the stored values and
 * OnLateUpdate ends by renewing them, so a change fires once. Dust, confetti and light are left to
 * remove themselves; the stars and the body's scale last over several frames and are put back by
 * OnDisable.
 */
#include "game/characters/RunnerEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/art/GameParticles.h"
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"

namespace romp {
namespace {
bool gShowWhenHeadless = false;
constexpr float kPi = 3.14159265f;
}  // namespace

bool RunnerEffects::Wanted() {
  return gShowWhenHeadless || !Renderer::Current().Headless();
}

// Takes effect for runners dressed afterwards: DressRunner asks Wanted() once, when it decides
// whether to add the component.
void RunnerEffects::ShowWhenHeadless(bool show) {
  gShowWhenHeadless = show;
}

void RunnerEffects::OnStart() {
  if (const Player* p = runner.Get()) {
    wasGrounded_ = true;
    // A state that already holds at the start must not set off its effect.
    wasHitted_ = p->IsHitted();
    wasQualified_ = p->IsQualified();
    hadSlided_ = p->HasSlided();
    jumpsSeen_ = p->Jumps();
  }
}

Vec3 RunnerEffects::Feet() const {
  return runner ? runner->GetTransform().Position() : GetTransform().Position();
}

Vec3 RunnerEffects::OverHead() const {
  return head ? head->Position() + kWorldUp * 0.45f : Feet() + kWorldUp * 1.9f;
}

void RunnerEffects::Leave(const char* name, const ParticleEffect& effect, const Vec3& at) {
  SceneObject& o = GetScene().CreateObject(name);
  o.GetTransform().SetPosition(at);
  // A copy, so the flag below leaves the caller's effect as it was.
  ParticleEffect e = effect;
  e.destroyObjectWhenDone = true;
  o.AddComponent<ParticleEmitter>(e);
}

void RunnerEffects::Reshape(float amount) {
  shapeAmount_ = amount;
  shapeTime_ = 0.0f;
}

void RunnerEffects::EndStars() {
  if (ParticleEmitter* s = stars_.Get()) {
    // The last few finish their turn, then the object goes.
    s->effect.destroyObjectWhenDone = true;
    s->Stop();
  }
  // Let go at once, so a second call does nothing and a new knock-down makes new stars.
  stars_.Reset();
}

void RunnerEffects::OnLateUpdate() {
  Player* p = runner.Get();
  if (!p) return;
  const bool reduceMotion = Settings::Get().reduceMotion;
  const bool grounded = p->IsGrounded();
  const bool hitted = p->IsHitted();
  const bool qualified = p->IsQualified();

  // The peak is kept because the ground may have stopped the body by the frame that reports the
  // landing.
  if (!grounded && p->rb) fallSpeed_ = std::max(fallSpeed_, -p->rb->Velocity().y);

  if (hitted && !wasHitted_) {
    shapeTime_ = -1.0f;
    if (!stars_) {
      SceneObject& o = GetScene().CreateObject(kKnockStars);
      o.GetTransform().SetPosition(OverHead());
      stars_ = &o.AddComponent<ParticleEmitter>(GameParticles::Stars());
    }
    // Only the player's own runner turns its controls by the camera.
    if (p->mainCamera) {
      if (ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get())
        orbit->Shake(knockShake);
    }
  } else if (!hitted && wasHitted_) {
    EndStars();
  }
  if (ParticleEmitter* s = stars_.Get()) s->GetTransform().SetPosition(OverHead());

  if (!hitted && !wasHitted_ && !qualified) {
    if (grounded && !wasGrounded_ && fallSpeed_ >= landingSpeed) {
      Leave(kLandingDust, GameParticles::Dust(), Feet());
      // Harder landings flatten more, up to the whole squash.
      const float hard = std::clamp(0.5f + (fallSpeed_ - landingSpeed) / 8.0f, 0.5f, 1.0f);
      // A landing at 2.5 m/s gives hard = 0.5 and flattens by 0.12; from 6.5 m/s on it is the full
      // 0.24.
      Reshape(-squash * hard);
    }
    // After the landing check, so a jump in the same frame replaces the squash.
    if (p->Jumps() > jumpsSeen_) Reshape(stretch);
    if (p->HasSlided() && !hadSlided_) Leave(kDiveDust, GameParticles::Dust(), Feet() + kWorldUp * 0.3f);
  }
  if (grounded) fallSpeed_ = 0.0f;

  if (qualified && !wasQualified_) {
    const bool first = p->QualifiedPlace() == 1;
    Leave(kQualifyConfetti, GameParticles::QualifyConfetti(first), Feet() + kWorldUp * 0.8f);
    if (!reduceMotion) Leave(kLightRing, GameParticles::LightRing(first), Feet() + kWorldUp * 0.15f);
    shapeTime_ = -1.0f;
  }

  // The drawn body keeps its volume: as tall as it stretches, that much thinner.
  Vec3 scale(1.0f);
  if (shapeTime_ >= 0.0f) {
    shapeTime_ += Time::DeltaTime();
    // A length of zero or less ends the shape at once instead of dividing by it.
    const float t = shapeSeconds > 0.0f ? shapeTime_ / shapeSeconds : 1.0f;
    if (t >= 1.0f) {
      shapeTime_ = -1.0f;
    } else {
      const float tall = 1.0f + shapeAmount_ * std::sin(kPi * t);
      // wide * wide * tall is 1: at the middle of a full squash tall is 0.76 and wide about 1.15.
      const float wide = 1.0f / std::sqrt(tall);
      scale = Vec3(wide, tall, wide);
    }
  }
  if (DrawScale* body = drawnBody.Get()) {
    body->scale = scale;
    body->pivot = Vec3(0.0f);  // the feet, where the body bone's parent has its origin
  }

  wasGrounded_ = grounded;
  wasHitted_ = hitted;
  wasQualified_ = qualified;
  hadSlided_ = p->HasSlided();
  jumpsSeen_ = p->Jumps();
}

void RunnerEffects::OnDisable() {
  EndStars();
  shapeTime_ = -1.0f;
  // No later update would bring the scale back to 1 while this is disabled.
  if (DrawScale* body = drawnBody.Get()) body->scale = Vec3(1.0f);
}

void RunnerEffects::OnDestroy() {
  EndStars();
}

}  // namespace romp
