#include "game/art/GameParticles.h"

namespace romp {

ParticleEffect GameParticles::Puff() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Puff;
  e.burst = 14;
  e.lifetime = {0.5f, 0.9f};
  e.speed = {1.5f, 3.0f};
  e.direction = {0, 1, 0};
  e.spread = 80.0f;
  e.emitRadius = 0.2f;
  e.startSize = {0.35f, 0.6f};
  e.endSize = 1.8f;
  e.drag = 4.0f;
  e.gravity = {0, 0.6f, 0};
  e.colors = {Vec4(1.0f), Vec4(0.96f, 0.95f, 1.0f, 1.0f)};
  e.fadeOut = 0.5f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect GameParticles::Confetti() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Confetti;
  e.burst = 60;
  e.lifetime = {2.0f, 3.0f};
  e.speed = {4.0f, 8.0f};
  e.direction = {0, 1, 0};
  e.spread = 35.0f;
  e.emitRadius = 0.3f;
  e.startSize = {0.16f, 0.24f};
  e.aspect = 0.6f;
  e.gravity = {0, -6.0f, 0};
  e.drag = 1.6f;
  e.spin = {360.0f, 900.0f};
  e.colors = {{1.00f, 0.45f, 0.55f, 1}, {1.00f, 0.82f, 0.30f, 1}, {0.45f, 0.85f, 0.55f, 1},
              {0.40f, 0.70f, 1.00f, 1}, {0.75f, 0.50f, 1.00f, 1}, {1.00f, 0.60f, 0.30f, 1}};
  e.fadeIn = 0.0f;
  e.fadeOut = 0.15f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect GameParticles::Smoke() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Smoke;
  e.burst = 0;
  e.rate = 7.0f;
  e.loop = true;
  e.lifetime = {2.2f, 3.0f};
  e.speed = {0.6f, 1.0f};
  e.spread = 12.0f;
  e.emitRadius = 0.1f;
  e.startSize = {0.35f, 0.5f};
  e.endSize = 3.0f;
  e.gravity = {0.25f, 0.3f, 0};
  e.drag = 0.5f;
  e.colors = {{0.78f, 0.78f, 0.84f, 0.8f}, {0.70f, 0.70f, 0.78f, 0.8f}};
  e.fadeIn = 0.15f;
  e.fadeOut = 0.6f;
  return e;
}

ParticleEffect GameParticles::Cloud() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Cloud;
  e.burst = 10;
  e.rate = 3.0f;
  e.loop = true;
  e.lifetime = {5.0f, 7.0f};
  e.speed = {0.2f, 0.4f};
  e.direction = {1, 0, 0};
  e.spread = 20.0f;
  e.emitRadius = 1.6f;
  e.startSize = {1.6f, 2.6f};
  e.endSize = 1.3f;
  e.spin = {-8.0f, 8.0f};
  e.colors = {Vec4(1.0f), Vec4(0.97f, 0.97f, 1.0f, 1.0f)};
  e.fadeIn = 0.25f;
  e.fadeOut = 0.35f;
  return e;
}

ParticleEffect GameParticles::Sparkle() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Sparkle;
  e.burst = 0;
  e.rate = 14.0f;
  e.loop = true;
  e.lifetime = {0.5f, 0.9f};
  e.speed = {0.2f, 0.6f};
  e.spread = 180.0f;
  e.emitRadius = 0.7f;
  e.startSize = {0.18f, 0.32f};
  e.endSize = 0.2f;
  e.spin = {-120.0f, 120.0f};
  e.colors = {{1.0f, 0.95f, 0.6f, 1}, {1.0f, 1.0f, 1.0f, 1}, {0.8f, 0.9f, 1.0f, 1}};
  e.fadeIn = 0.3f;
  e.fadeOut = 0.5f;
  return e;
}

}  // namespace romp
