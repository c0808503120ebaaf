/*
 * Steps particle effects through a test world at 60 frames a second and checks how many particles
 * live, how they move and when the effect's object goes away. Three small builders describe the
 * effects, and Fixture puts one on an object in a loaded scene. Tests that wait for removal watch
 * the object's Ref, which turns false once the object is gone.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestWorld.h"

namespace romp {
namespace {

// 60 pieces thrown up to 8 m/s from a 0.3 m ball, falling under gravity, gone within 3 s.
ParticleEffect FallingBurst() {
  ParticleEffect e;
  e.burst = 60;
  e.lifetime = {2.0f, 3.0f};
  e.speed = {4.0f, 8.0f};
  e.spread = 35.0f;
  e.emitRadius = 0.3f;
  e.gravity = {0, -6.0f, 0};
  e.drag = 1.6f;
  e.destroyObjectWhenDone = true;
  return e;
}

// 7 particles a second for ever, each living 2.2 to 3 s.
ParticleEffect Stream() {
  ParticleEffect e;
  e.burst = 0;
  e.rate = 7.0f;
  e.loop = true;
  e.lifetime = {2.2f, 3.0f};
  e.speed = {0.6f, 1.0f};
  return e;
}

// 14 at once, gone within a second.
ParticleEffect ShortBurst() {
  ParticleEffect e;
  e.burst = 14;
  e.lifetime = {0.5f, 0.9f};
  e.destroyObjectWhenDone = true;
  return e;
}

struct Fixture {
  test::TestWorld world;
  Ref<SceneObject> object;
  // A plain pointer, usable only while the object exists; after a removal, only the Ref above may
  // be asked.
  ParticleEmitter* emitter = nullptr;

  explicit Fixture(const ParticleEffect& effect, Vec3 position = Vec3(0, 5, 0)) {
    world.Load("Fixture", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Effect");
      o.GetTransform().localPosition = position;
      emitter = &o.AddComponent<ParticleEmitter>(effect);
      object = &o;
    });
  }
};

TEST(ParticleEmitter, OneShotBurstFallsAndItsObjectRemovesItself) {
  Fixture f(FallingBurst(), Vec3(1, 5, 2));
  f.world.Step(1);
  ASSERT_EQ(f.emitter->Particles().size(), 60u);
  for (const Particle& p : f.emitter->Particles()) {
    // After one frame a piece can be at most the ball's radius plus one frame at top speed away:
    // 0.3 + 8 / 60 = 0.433, with a little for rounding.
    EXPECT_LE(glm::distance(p.position, Vec3(1, 5, 2)), 0.3f + 8.0f / 60.0f + 1e-3f);
  }
  float meanY = 0.0f;
  f.world.Step(60);
  for (const Particle& p : f.emitter->Particles()) meanY += p.position.y;
  meanY /= float(f.emitter->Particles().size());
  // That makes 101 frames, about 1.7 s. The shortest life is 2 s, so both averages cover the same
  // 60 pieces and neither divides by zero.
  f.world.Step(40);
  float laterY = 0.0f;
  for (const Particle& p : f.emitter->Particles()) laterY += p.position.y;
  laterY /= float(f.emitter->Particles().size());
  EXPECT_LT(laterY, meanY);  // gravity wins over the launch
  // Lifetimes are at most 3 s: well within 4 s the object is gone.
  EXPECT_TRUE(f.world.StepUntil([&] { return !f.object; }, 240));
}

TEST(ParticleEmitter, LoopingEffectKeepsASteadyCountAndStays) {
  ParticleEffect smoke = Stream();
  smoke.destroyObjectWhenDone = true;  // never done while it loops
  Fixture f(smoke);
  // Ten seconds is well past the longest life of 3 s, so births and deaths have evened out.
  f.world.Step(600);
  ASSERT_TRUE(f.object);
  // About rate x mean lifetime = 7 x 2.6 particles are alive at any time.
  const size_t n = f.emitter->Particles().size();
  EXPECT_GT(n, 12u);
  EXPECT_LT(n, 26u);
  // Without new particles the last one dies within 3 s, or 180 frames, and the effect then counts
  // as done.
  f.emitter->Stop();
  EXPECT_TRUE(f.world.StepUntil([&] { return !f.object; }, 200));
}

TEST(ParticleEmitter, WaitsForPlayWithoutCountingAsDone) {
  ParticleEffect puff = ShortBurst();
  puff.playOnStart = false;
  Fixture f(puff);
  // Two seconds is longer than this burst would live, so an emitter that took having no particles
  // for being done would have removed its object by now.
  f.world.Step(120);
  ASSERT_TRUE(f.object);
  EXPECT_TRUE(f.emitter->Particles().empty());
  f.emitter->Play();
  f.world.Step(1);
  EXPECT_EQ(f.emitter->Particles().size(), 14u);
  EXPECT_TRUE(f.world.StepUntil([&] { return !f.object; }, 120));
}

TEST(ParticleEmitter, FreezesWhileItsObjectIsInactive) {
  Fixture f(FallingBurst());
  f.world.Step(2);
  f.object->SetActive(false);
  const Vec3 before = f.emitter->Particles().front().position;
  // Five seconds would outlast each piece if ageing went on, and the object would be gone.
  f.world.Step(300);
  ASSERT_TRUE(f.object);
  EXPECT_EQ(f.emitter->Particles().front().position, before);
}

TEST(ParticleEmitter, SizeAndOpacityFollowTheLife) {
  ParticleEffect e;
  e.burst = 1;
  e.lifetime = {2.0f, 2.0f};
  e.startSize = {1.0f, 1.0f};
  e.endSize = 3.0f;
  e.fadeIn = 0.25f;
  e.fadeOut = 0.25f;
  e.colors = {Vec4(1, 1, 1, 0.8f)};
  Fixture f(e);
  f.world.Step(1);
  // A copy, so its age can be set freely without touching the emitter's own particle.
  Particle p = f.emitter->Particles().front();
  struct Row {
    float age, size, alpha;
  };
  // At age 0.25 of 2 the particle is 0.125 through its life: size 1 + 2 x 0.125 = 1.25, and
  // halfway through the fade-in, 0.8 x 0.5 = 0.4. Age 1.75 mirrors that in the fade-out.
  for (const Row& r : {Row{0.0f, 1.0f, 0.0f}, Row{0.25f, 1.25f, 0.4f}, Row{1.0f, 2.0f, 0.8f},
                       Row{1.75f, 2.75f, 0.4f}, Row{2.0f, 3.0f, 0.0f}}) {
    p.age = r.age;
    EXPECT_NEAR(f.emitter->SizeOf(p), r.size, 1e-5f) << r.age;
    EXPECT_NEAR(f.emitter->AlphaOf(p), r.alpha, 1e-5f) << r.age;
  }
}

}  // namespace
}  // namespace romp
