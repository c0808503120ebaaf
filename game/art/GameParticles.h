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
};

}  // namespace romp
