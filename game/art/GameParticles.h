#pragma once
// The ready-made particle effects of the game's look.
#include "engine/render/ParticleEffect.h"

namespace romp {

class GameParticles {
 public:
  // One-shot burst of white dust, as from a landing or a knock; removes its object when done.
  static ParticleEffect Puff();
  // One-shot burst of tumbling paper in party colours, falling under gravity; removes its object when
  // done.
  static ParticleEffect Confetti();
  // Endless grey smoke rising from a point.
  static ParticleEffect Smoke();
  // Endless slow drifting cloud bank.
  static ParticleEffect Cloud();
  // Endless twinkling stars around a point.
  static ParticleEffect Sparkle();

  // One-shot low ring of dust rolling out from a runner's feet as it lands or dives.
  static ParticleEffect Dust();
  // Endless little yellow stars circling over a knocked-down runner's head.
  static ParticleEffect Stars();
  // One-shot confetti where a runner qualifies; the first runner in gets a bigger, higher burst.
  static ParticleEffect QualifyConfetti(bool first);
  // One-shot ring of light widening from a runner's feet as it qualifies; wider for the first.
  static ParticleEffect LightRing(bool first);
  // One-shot fountain of golden stars and light over the winner on its pedestal.
  static ParticleEffect WinnerShower();
};

}  // namespace romp
