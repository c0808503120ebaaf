#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/render/NullRenderer.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerFixture.h"
#include "game/art/SkinCatalogue.h"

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
    SceneObject& o = kit->Block("platform", Vec3(0, 0.25f, 0), Vec3(6, 0.5f, 6));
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
  SceneObject& wall = w.kit->Block("wall", w.Position() + Vec3(0.45f, 0.5f, 0), Vec3(0.3f, 3, 3));
  wall.AddComponent<Obstacle>();
  w.world.Step(2);
  EXPECT_EQ(w.runner->PlatformVelocity(), Vec3(0.0f));  // at once, not by the slow decay
}

struct HazardWorld : RunnerWorld {
  Obstacle* hazard = nullptr;
  // A knocking wall (or a bouncing one) 0.8 m ahead of the runner, who wears the given skin.
  explicit HazardWorld(bool bounce, int skin = 0) : RunnerWorld(0.0f, skin) {
    SceneObject& o = kit->Block("hazard", Vec3(0, 0.5f, 0.8f), Vec3(3, 1, 0.5f));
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

// Tripped by a knocking rail it runs along, a runner at full speed tumbles on with its limbs instead of
// dropping where it was hit.
TEST(KnockDown, ARunnerKnockedDownAtARunTumblesOn) {
  for (const float fps : {20.0f, 30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " fps");
    RunnerWorld w(0.0f, 0, 1.0f / fps);
    SceneObject& rail = w.kit->Block("rail", Vec3(0.7f, 0.5f, 8.0f), Vec3(0.3f, 1, 24));
    rail.AddComponent<Obstacle>().canKnockDown = true;
    w.world.Step(3);
    w.Input(0, 1);
    w.world.Step(static_cast<int>(0.5f * fps));
    w.Input(0.4f, 1);  // edge into the rail
    ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, static_cast<int>(2 * fps)));
    const float z = w.Position().z;
    w.world.Step(static_cast<int>(0.15f * fps));
    EXPECT_GT(w.body->Velocity().z, 0.6f * w.tuning.moveSpeed);
    w.world.Step(static_cast<int>(0.6f * fps));
    EXPECT_GT(w.Position().z - z, 2.5f);
  }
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

// How far the worst ragdoll bone is from its standing pose, in its parent's space: metres (its pivot,
// where its joint holds it) and degrees (how far it swung).
struct Deviation {
  float metres = 0.0f, degrees = 0.0f;
};
Deviation FromStanding(const Skin& skin) {
  Deviation d;
  for (size_t i = 0; i < skin.ragdolls.size(); ++i) {
    const Transform& t = skin.ragdolls[i]->GetTransform();
    d.metres = std::max(d.metres, glm::distance(t.localPosition, skin.ragdollsStartPos[i]));
    d.degrees = std::max(d.degrees, Angle(t.localRotation, skin.ragdollsStartRot[i]));
  }
  return d;
}

float TiltOf(const Quat& rotation) {
  return glm::degrees(std::acos(std::clamp(glm::dot(rotation * kWorldUp, kWorldUp), -1.0f, 1.0f)));
}

TEST(KnockDown, ADressedRunnerHangsOnItsJointsAndBlendsBackToStanding) {
  struct Case {
    const char* skin;
    bool bounce;
  };
  // Foxy has a tail: every kind of bone takes part.
  for (const Case c : {Case{"common_sunny", false}, Case{"common_foxy", true}}) {
    SCOPED_TRACE(c.skin);
    const int index = SkinCatalogueIndex(c.skin);
    ASSERT_GE(index, 0);
    HazardWorld w(c.bounce, index);
    Skin& skin = *w.runner->playerSkin->CurrentSkin();
    ASSERT_EQ(skin.id, c.skin);
    ASSERT_FALSE(skin.ragdolls.empty());
    ASSERT_LE(skin.ragdolls.size(), Skin::kMaxRagdolls) << "the runner keeps the pose of nine bones at most";
    ASSERT_EQ(skin.joints.size(), skin.ragdolls.size());
    w.world.Step(3);
    for (const auto& joint : skin.joints) EXPECT_FALSE(joint->IsActive());

    w.Input(0, 1);
    ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
    w.Input(0, 0);
    const double hitAt = Time::GameTime();
    // Limp: every joint holds on to the main body, every bone is simulated and can land on its collider.
    for (size_t i = 0; i < skin.ragdolls.size(); ++i) {
      const std::string bone = skin.ragdolls[i]->Owner().name;
      EXPECT_EQ(skin.joints[i]->ConnectedBody(), w.body) << bone;
      EXPECT_TRUE(skin.joints[i]->IsActive()) << bone;
      EXPECT_FALSE(skin.ragdolls[i]->IsKinematic()) << bone;
      EXPECT_TRUE(skin.ragdolls[i]->IsInWorld()) << bone;
      for (const Collider* col : skin.ragdolls[i]->Owner().GetComponents<Collider>()) {
        EXPECT_TRUE(col->Enabled()) << bone;
      }
    }

    // Down for a second: the body tumbles and the limbs swing, but they stay on at their joints.
    float worstPivot = 0.0f, tilt = 0.0f, swing = 0.0f, lowest = 1e9f;
    ASSERT_TRUE(w.world.StepUntil(
        [&] {
          const Deviation d = FromStanding(skin);
          worstPivot = std::max(worstPivot, d.metres);
          swing = std::max(swing, d.degrees);
          tilt = std::max(tilt, TiltOf(w.body->Rotation()));
          lowest = std::min(lowest, w.Position().y);
          return !skin.joints.front()->IsActive();
        },
        90));
    EXPECT_NEAR(Time::GameTime() - hitAt, 1.0, 1.5 / 60.0) << "released after a second";
    EXPECT_LT(worstPivot, 0.05f) << "limbs stay on at their joints";
    EXPECT_GT(tilt, 10.0f) << "the body is free to tip over";
    EXPECT_GT(swing, 10.0f) << "the limbs go limp";
    EXPECT_GT(lowest, -0.2f) << "on the floor, not through it";

    // Released: the joints let go and the bones are kinematic and out of the world again.
    for (size_t i = 0; i < skin.ragdolls.size(); ++i) {
      const std::string bone = skin.ragdolls[i]->Owner().name;
      EXPECT_EQ(skin.joints[i]->ConnectedBody(), nullptr) << bone;
      EXPECT_TRUE(skin.ragdolls[i]->IsKinematic()) << bone;
      EXPECT_FALSE(skin.ragdolls[i]->IsInWorld()) << bone;
      for (const Collider* col : skin.ragdolls[i]->Owner().GetComponents<Collider>()) {
        EXPECT_FALSE(col->Enabled()) << bone;
      }
    }

    // The blend: the pose only ever closes in on standing, and reaches it within the revive time.
    const double releasedAt = Time::GameTime();
    const Deviation released = FromStanding(skin);
    EXPECT_GT(released.degrees, 5.0f) << "the blend starts from where the limbs fell";
    Deviation last = released;
    int growing = 0;
    while (w.runner->IsHitted() && Time::GameTime() - releasedAt < 2.0 * w.runner->reviveTime) {
      const Deviation d = FromStanding(skin);
      growing += d.metres > last.metres + 1e-5f || d.degrees > last.degrees + 1e-3f;
      last = d;
      EXPECT_TRUE(std::all_of(skin.ragdolls.begin(), skin.ragdolls.end(),
                              [](const auto& b) { return b->IsKinematic(); }));
      w.world.Step();
    }
    ASSERT_FALSE(w.runner->IsHitted());
    EXPECT_EQ(growing, 0) << "a bone moved away from standing during the blend";
    EXPECT_NEAR(Time::GameTime() - releasedAt, w.runner->reviveTime, 1.5 / 60.0);
    EXPECT_LT(last.metres, 1e-4f) << "the last blended frame is the standing pose";
    EXPECT_LT(last.degrees, 0.05f);
    // Standing again: upright, animated, slippery.
    EXPECT_LT(TiltOf(w.body->Rotation()), 0.5f);
    EXPECT_TRUE(w.runner->animator->Enabled());
    EXPECT_TRUE(w.body->FreezeRotation());
  }
}

// A renderer that draws: the run is not headless.
class DrawingRenderer : public NullRenderer {
 public:
  bool Headless() const override { return false; }
};

// Every bone's local pose at the frame the runner is knocked down, drawn or headless.
std::vector<std::pair<Vec3, Quat>> PoseAtKnockDown(bool drawn, std::vector<std::pair<Vec3, Quat>>* rest) {
  DrawingRenderer drawing;
  if (drawn) Renderer::SetCurrent(&drawing);
  std::vector<std::pair<Vec3, Quat>> pose;
  {
    HazardWorld w(false);
    w.world.Step(3);
    w.Input(0, 1);
    EXPECT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
    for (const Avatar::Bone& b : w.runner->playerSkin->CurrentSkin()->avatar->Bones()) {
      const Transform& t = b.object->GetTransform();
      pose.emplace_back(t.localPosition, t.localRotation);
      if (rest) rest->emplace_back(b.restPosition, b.restRotation);
    }
  }
  Renderer::SetCurrent(nullptr);
  return pose;
}

// A headless run may leave a runner's limbs unposed while nobody sees them, but a knock-down starts the
// ragdoll from the very pose a run that draws them would have.
TEST(KnockDown, AHeadlessRunnerFallsFromTheSamePoseAsADrawnOne) {
  std::vector<std::pair<Vec3, Quat>> rest;
  const auto drawn = PoseAtKnockDown(true, &rest);
  const auto headless = PoseAtKnockDown(false, nullptr);
  ASSERT_EQ(headless.size(), drawn.size());
  float apart = 0.0f, offRest = 0.0f;
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_LT(glm::distance(headless[i].first, drawn[i].first), 1e-5f) << "bone " << i;
    apart = std::max(apart, Angle(headless[i].second, drawn[i].second));
    offRest = std::max(offRest, Angle(drawn[i].second, rest[i].second));
  }
  EXPECT_LT(apart, 0.01f);
  EXPECT_GT(offRest, 5.0f) << "the runner was knocked down mid-stride, not standing at rest";
}

}  // namespace
}  // namespace romp
