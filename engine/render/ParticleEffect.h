#pragma once
// What a particle emitter emits. Sizes in metres, speeds in metres per second, times in seconds, angles
// in degrees.
#include <vector>

#include "engine/core/Types.h"

namespace romp {

struct ParticleEffect {
  enum class Style {
    Puff,      // soft round billboard, toon-shaded like a little ball of cotton
    Smoke,     // like Puff, thinner and darker
    Cloud,     // like Puff, large and bright
    Confetti,  // flat coloured quad that tumbles in 3D and catches the light
    Sparkle,   // glowing four-pointed star, added to what is behind it
  };

  Style style = Style::Puff;
  int burst = 10;                        // particles emitted at once when playing starts
  float rate = 0.0f;                     // particles per second while emitting
  float duration = 0.0f;                 // seconds of emitting at rate after playing starts
  bool loop = false;                     // emits at rate for ever
  Vec2 lifetime{0.6f, 1.0f};             // range
  Vec2 speed{1.0f, 2.0f};                // range of the launch speed
  Vec3 direction{0.0f, 1.0f, 0.0f};      // launch direction in the emitter object's space
  float spread = 45.0f;                  // largest angle between a launch and direction
  float emitRadius = 0.0f;               // particles start inside a ball of this radius
  // Above 0: particles start on a circle of this radius about the emitter, across direction, and
  // launch outwards from its centre, tilted towards direction by up to spread (a ring that widens).
  float emitRing = 0.0f;
  Vec2 startSize{0.3f, 0.5f};            // range of the starting width
  float endSize = 1.0f;                  // width at the end of life as a factor of the starting width
  float aspect = 1.0f;                   // height / width of each particle
  Vec3 gravity{0.0f};                    // world acceleration
  float drag = 0.0f;                     // fraction of velocity lost per second (exponential)
  Vec2 spin{-90.0f, 90.0f};              // range of the turning speed, degrees per second
  std::vector<Vec4> colors{Vec4(1.0f)};  // each particle takes one at random
  float fadeIn = 0.1f;                   // fraction of life spent appearing
  float fadeOut = 0.35f;                 // fraction of life spent fading away
  bool playOnStart = true;
  bool destroyObjectWhenDone = false;  // the emitter's object is destroyed once the last particle ends
};

}  // namespace romp
