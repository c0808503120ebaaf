#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/RunnerFixture.h"

namespace romp {
namespace {

using test::RunnerWorld;

// Slides a kinematic platform along x at a steady speed.
class Conveyor : public Behaviour {
 public:
  Rigidbody* body = nullptr;
  float speed = 2.0f;
  void OnFixedUpdate() override {
    body->MovePosition(body->Position() + Vec3(speed * Time::FixedDeltaTime(), 0, 0));
  }
};

struct PlatformWorld : RunnerWorld {
  Obstacle* platform = nullptr;
  PlatformWorld(bool carries, float platformSpeed = 2.0f) {
    Scene& s = world.Active();
    SceneObject& o = s.CreateObject("platform");
    o.GetTransform().localPosition = Vec3(0, 0.25f, 0);
    o.AddComponent<BoxCollider>(Vec3(6, 0.5f, 6));
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    platform = &o.AddComponent<Obstacle>();
    platform->rb = &rb;
    platform->applyVelocity = carries;
    Conveyor& c = o.AddComponent<Conveyor>();
    c.body = &rb;
    c.speed = platformSpeed;
    runner->rb->SetPosition(Vec3(0, 0.6f, 0));
  }
};

TEST(RunnerRiding, CarriesThePlatformVelocityAndKeepsItAfterJumpingOff) {
  PlatformWorld w(true);
  w.world.Step(60);
  EXPECT_EQ(w.runner->DynamicObstacle(), w.platform);
  EXPECT_NEAR(w.body->Velocity().x, 2.0f, 0.05f);
  w.PressJump();
  w.Input(0, 1);  // and away across the belt, to land on the floor beside it
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->DynamicObstacle() == nullptr; }, 30));
  // The carried 2 m/s decays at the tuned drag, linearly, down to exactly nothing.
  const float carried = w.runner->PlatformVelocity().x;
  const float drag = w.tuning.platformVelocityDrag;
  EXPECT_GT(carried, 1.5f);
  w.world.Step(15);
  EXPECT_NEAR(w.runner->PlatformVelocity().x, std::max(0.0f, carried - drag * 0.25f), 0.08f);
  w.world.Step(static_cast<int>(std::ceil((carried / drag - 0.25f) * 60.0f)) + 2);
  EXPECT_EQ(w.runner->PlatformVelocity(), Vec3(0.0f));
}

TEST(RunnerRiding, TouchingAnObstacleThatDoesNotCarryDropsTheCarriedVelocity) {
  PlatformWorld w(true);
  w.world.Step(60);
  w.PressJump();
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->DynamicObstacle() == nullptr; }, 30));
  ASSERT_GT(w.runner->PlatformVelocity().x, 1.5f);
  // A wall that carries nothing appears right in the runner's path.
  SceneObject& wall = w.world.Active().CreateObject("wall");
  wall.GetTransform().localPosition = w.Position() + Vec3(0.45f, 0.5f, 0);
  wall.AddComponent<BoxCollider>(Vec3(0.3f, 3, 3));
  wall.AddComponent<Obstacle>();
  w.world.Step(2);
  EXPECT_EQ(w.runner->PlatformVelocity(), Vec3(0.0f));  // at once, not by the slow decay
}

struct HazardWorld : RunnerWorld {
  Obstacle* hazard = nullptr;
  explicit HazardWorld(bool bounce) {
    SceneObject& o = world.Active().CreateObject("hazard");
    o.GetTransform().localPosition = Vec3(0, 0.5f, 0.8f);
    o.AddComponent<BoxCollider>(Vec3(3, 1, 0.5f));
    hazard = &o.AddComponent<Obstacle>();
    hazard->canKnockDown = !bounce;
    hazard->bounce = bounce;
    hazard->bounciness = 0.5f;
  }
};

TEST(KnockDown, OnceDownTheRunnerIsNotKnockedAgainAndGetsUpAfterOneSecondPlusRevive) {
  HazardWorld w(false);
  w.world.Step(3);
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
  const double hitAt = Time::GameTime();
  EXPECT_FALSE(w.runner->animator->Enabled());
  EXPECT_FALSE(w.body->FreezeRotation());
  EXPECT_EQ(w.runner->mainCollider->Material(), nullptr);
  // Stays pressed against the hazard: no second knock-down, one hit sound.
  ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, 240));
  const double downFor = Time::GameTime() - hitAt;
  EXPECT_NEAR(downFor, 1.0 + w.runner->reviveTime, 2.0 / 60.0);
  EXPECT_EQ(w.audio->PlaysOf("thud").size(), 1u);
  EXPECT_TRUE(w.runner->animator->Enabled());
  EXPECT_TRUE(w.body->FreezeRotation());
  EXPECT_EQ(w.runner->mainCollider->Material(), w.runner->slippery);
}

TEST(KnockDown, GetsUpFacingTheCurrentHeading) {
  HazardWorld w(false);
  w.world.Step(3);
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
  w.Input(1, 0);  // steer right while down
  ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, 240));
  EXPECT_NEAR(glm::distance(w.runner->GetTransform().Forward(), Vec3(1, 0, 0)), 0.0f, 0.05f);
}

TEST(KnockDown, ABounceKnocksDownAndPushesAtEveryStepOfTheContact) {
  HazardWorld w(true);
  w.world.Step(3);
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
  // Pushed back along the contact normal, away from the bumper (towards -z).
  w.world.Step(3);
  EXPECT_LT(w.body->Velocity().z, -0.3f);
}

}  // namespace
}  // namespace romp
