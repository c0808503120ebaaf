/*
 * Runs each particle preset in a fresh world and checks how long its object lives. After 30 steps
 * every effect must have live particles; then a one-shot has to remove its object within 240
 * steps, while a loop must still be emitting 480 steps later.
 */
#include "game/art/GameParticles.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct PresetCase {
  const char* name;
  ParticleEffect effect;
  bool oneShot;  // a burst that ends and takes its object with it
};

// A one-shot effect left behind would pile up objects over a round; a looping one must keep going.
TEST(GameParticles, OneShotsRemoveTheirObjectAndLoopsKeepEmitting) {
  const PresetCase cases[] = {
      {"Puff", GameParticles::Puff(), true},
      {"Confetti", GameParticles::Confetti(), true},
      {"Smoke", GameParticles::Smoke(), false},
      {"Cloud", GameParticles::Cloud(), false},
      {"Sparkle", GameParticles::Sparkle(), false},
      {"Dust", GameParticles::Dust(), true},
      {"Stars", GameParticles::Stars(), false},
      {"QualifyConfetti", GameParticles::QualifyConfetti(false), true},
      {"FirstConfetti", GameParticles::QualifyConfetti(true), true},
      {"LightRing", GameParticles::LightRing(false), true},
      {"FirstLightRing", GameParticles::LightRing(true), true},
      {"WinnerShower", GameParticles::WinnerShower(), true},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    // Turns false once the object is destroyed, which is how the test sees a one-shot end. The
    // plain emitter pointer gives no such sign, so it is read only after object has been checked.
    Ref<SceneObject> object;
    ParticleEmitter* emitter = nullptr;
    world.Load("Effect", [&](Scene& s) {
      SceneObject& o = s.CreateObject(c.name);
      emitter = &o.AddComponent<ParticleEmitter>(c.effect);
      object = &o;
    });
    world.Step(30);
    ASSERT_TRUE(object);
    EXPECT_FALSE(emitter->Particles().empty());
    if (c.oneShot) {
      EXPECT_TRUE(world.StepUntil([&] { return !object; }, 60 * 4));
    } else {
      // Twice the time a one-shot gets to vanish, so a loop that merely fades slowly is caught
      // too.
      world.Step(60 * 8);
      ASSERT_TRUE(object);
      EXPECT_FALSE(emitter->Particles().empty());
    }
  }
}

}  // namespace
}  // namespace romp
