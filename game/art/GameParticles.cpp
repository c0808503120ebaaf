/*
 * Each function fills a default-constructed ParticleEffect and returns it by value, so a caller
 * can adjust its copy without touching any other, and a field left out keeps the engine's default.
 * Effects that end set destroyObjectWhenDone, while the looping ones leave it alone and run until
 * something else stops them. QualifyConfetti is the one effect built on another: it takes Confetti
 * and overrides a few fields.
 */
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
  // Positive y points up, so the dust keeps lifting slightly once drag has taken its first speed.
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
  // No opening burst: the plume builds up from the rate alone. At 7 a second and about 2.6 s of
  // life, some 18 particles are alive once it has settled, so rate and lifetime together set the
  // drawing cost.
  e.burst = 0;
  e.rate = 7.0f;
  e.loop = true;
  e.lifetime = {2.2f, 3.0f};
  e.speed = {0.6f, 1.0f};
  e.spread = 12.0f;
  e.emitRadius = 0.1f;
  e.startSize = {0.35f, 0.5f};
  e.endSize = 3.0f;
  // The x part bends the column sideways as it rises.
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
  // The burst gives the bank a body at once; at 3 a second alone it would take several seconds to
  // fill in.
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
  // A spread of 180 degrees covers every direction, so none is set here.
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

ParticleEffect GameParticles::Dust() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Puff;
  e.burst = 14;
  e.lifetime = {0.5f, 0.8f};
  e.speed = {1.6f, 2.8f};
  e.direction = {0, 1, 0};
  e.emitRing = 0.25f;
  e.spread = 25.0f;  // out along the floor, a little up
  e.startSize = {0.3f, 0.5f};
  e.endSize = 1.8f;
  e.drag = 5.0f;
  e.gravity = {0, 0.4f, 0};
  e.colors = {{0.93f, 0.87f, 0.76f, 0.95f}, {0.86f, 0.80f, 0.70f, 0.95f}};
  e.fadeIn = 0.05f;
  e.fadeOut = 0.6f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect GameParticles::Stars() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Sparkle;
  // Six stars show immediately, then 14 a second living about 0.65 s keep roughly nine in view.
  e.burst = 6;
  e.rate = 14.0f;
  e.loop = true;
  e.lifetime = {0.5f, 0.8f};
  e.speed = {0.25f, 0.5f};
  e.direction = {0, 1, 0};
  e.emitRing = 0.34f;
  e.spread = 30.0f;
  e.startSize = {0.26f, 0.36f};
  e.endSize = 0.5f;
  e.spin = {90.0f, 240.0f};
  e.colors = {{1.0f, 0.85f, 0.2f, 1}, {1.0f, 0.95f, 0.5f, 1}, {1.0f, 0.75f, 0.15f, 1}};
  e.fadeIn = 0.2f;
  e.fadeOut = 0.4f;
  return e;
}

ParticleEffect GameParticles::QualifyConfetti(bool first) {
  // Colours, gravity, drag and self-removal come from Confetti, so a change there reaches this
  // effect too.
  ParticleEffect e = Confetti();
  e.burst = first ? 90 : 36;
  e.speed = first ? Vec2(5.0f, 9.0f) : Vec2(3.5f, 6.0f);
  e.spread = first ? 40.0f : 30.0f;
  e.lifetime = first ? Vec2(2.2f, 3.2f) : Vec2(1.4f, 2.2f);
  return e;
}

ParticleEffect GameParticles::LightRing(bool first) {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Sparkle;
  e.burst = first ? 64 : 36;
  e.lifetime = {0.55f, 0.7f};
  // The narrow speed range keeps the particles level with each other; a wide one would smear the
  // ring into a disc.
  e.speed = first ? Vec2(6.5f, 7.0f) : Vec2(4.0f, 4.4f);
  e.direction = {0, 1, 0};
  e.emitRing = 0.5f;
  e.spread = 4.0f;  // flat: a ring, not a bowl
  e.startSize = first ? Vec2(0.45f, 0.55f) : Vec2(0.32f, 0.4f);
  e.endSize = 0.5f;
  e.drag = 2.5f;
  e.spin = {-60.0f, 60.0f};
  // The vector type is spelled out because a conditional expression cannot choose between bare
  // brace lists.
  e.colors = first ? std::vector<Vec4>{{1.0f, 0.88f, 0.4f, 1}, {1.0f, 1.0f, 0.85f, 1}}
                   : std::vector<Vec4>{{1.0f, 1.0f, 0.9f, 1}, {0.85f, 0.95f, 1.0f, 1}};
  e.fadeIn = 0.0f;
  e.fadeOut = 0.6f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect GameParticles::WinnerShower() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Sparkle;
  e.burst = 40;
  e.rate = 30.0f;
  // Emission stops after 1.6 s: 40 at once plus about 48 from the rate makes some 88 particles,
  // the last gone by about 3.2 s.
  e.duration = 1.6f;
  e.lifetime = {1.0f, 1.6f};
  e.speed = {3.0f, 6.0f};
  e.direction = {0, 1, 0};
  e.spread = 30.0f;
  e.emitRadius = 0.3f;
  e.startSize = {0.25f, 0.45f};
  e.endSize = 0.3f;
  e.gravity = {0, -4.0f, 0};
  e.drag = 0.8f;
  e.spin = {-180.0f, 180.0f};
  e.colors = {{1.0f, 0.85f, 0.3f, 1}, {1.0f, 0.95f, 0.6f, 1}, {1.0f, 1.0f, 1.0f, 1}};
  e.fadeIn = 0.05f;
  e.fadeOut = 0.5f;
  e.destroyObjectWhenDone = true;
  return e;
}

}  // namespace romp
