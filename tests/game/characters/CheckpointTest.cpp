/*
 * Drives one runner through falls, checkpoints, the goal and the start and end of a round, reading
 * the results from its body. CourseWorld adds a fall plane and a starting checkpoint to the basic
 * runner world, and each case builds a fresh world so that no position or speed carries over.
 * Input is set first and the world is then stepped, since the runner's movement shows only after a
 * step. The round is reached through a shared Minigame instance, which has to be reset at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerFixture.h"
#include "game/round/Minigame.h"

namespace romp {
namespace {

using test::RunnerWorld;

struct CourseWorld : RunnerWorld {
  Checkpoint* checkpoint = nullptr;
  CourseWorld() {
    // Out of the runner's way, so only the test hands it over; a runner below -5 m comes back.
    kit->FallPlane(-5.0f);
    // The volume floats at height 5, while its respawn point is (3, 1, 3) with a turn of 90
    // degrees, so a respawn cannot be mistaken for the place of the volume.
    checkpoint = &kit->AddCheckpoint("checkpoint", Vec3(0, 5, 0), Vec3(1, 1, 1), Vec3(3, 1, 3), 90.0f);
    runner->checkpoint = checkpoint;
  }
};

TEST(FallCheck, RespawnsOnlyStrictlyBelowTheFallingHeight) {
  struct Case {
    float y;
    bool respawned;
  };
  // Exactly -5 stays and a millimetre lower comes back, which pins the comparison as strict.
  for (const Case c : {Case{-5.0f, false}, Case{-5.001f, true}, Case{-20.0f, true}}) {
    CourseWorld w;
    w.world.Step();
    w.body->SetUseGravity(false);
    w.runner->extraGravity = 0.0f;  // hold it exactly at the test height
    w.body->SetPosition(Vec3(0, c.y, 0));
    w.body->SetVelocity(Vec3(0, 0, 0));
    w.world.Step();
    const bool atSpawn = glm::distance(w.Position(), Vec3(3, 1, 3)) < 0.05f;
    EXPECT_EQ(atSpawn, c.respawned) << c.y;
    if (c.respawned) {
      // A turn of 90 degrees takes forward from +Z to +X.
      EXPECT_NEAR(glm::distance(w.runner->GetTransform().Forward(), Vec3(1, 0, 0)), 0.0f, 1e-3f);
      EXPECT_NEAR(glm::length(w.body->Velocity()), 0.0f, 0.2f);
    }
  }
}

TEST(Checkpoints, TheLastVolumeEnteredWinsAndTheGoalQualifiesOnce) {
  CourseWorld w;
  Checkpoint& second = w.kit->AddCheckpoint("cp2", Vec3(0, 1, 3), Vec3(2, 2, 1));
  w.kit->Goal("goal", Vec3(0, 0, 6), Vec3(2, 2, 1));
  // Runs along +Z, through the checkpoint at z 3 and then the goal at z 6.
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->checkpoint == &second; }, 120));
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsQualified(); }, 120));
  // A qualified runner is taken out of the physics: forces no longer move it and its main collider
  // is off.
  EXPECT_TRUE(w.body->IsKinematic());
  EXPECT_FALSE(w.runner->mainCollider->Enabled());
}

TEST(RoundGate, BeforeTheStartInputAndJumpDoNothingAndAfterTheTargetTheRunnerStops) {
  RunnerWorld w;
  Minigame& round = w.world.Active().CreateObject("round").AddComponent<Minigame>();
  round.qualifiedTarget = 1;
  w.world.Step(5);
  w.Input(1, 0);
  w.PressJump();
  w.world.Step(10);
  EXPECT_NEAR(glm::length(w.Flat(w.body->Velocity())), 0.0f, 1e-4f);
  EXPECT_FALSE(w.runner->IsJumping());
  round.StartRound();
  w.world.Step(10);
  EXPECT_GT(glm::length(w.Flat(w.body->Velocity())), 5.0f);
  // The target is 1, so this single call ends the round although this runner never reached a goal.
  round.Qualified();  // someone else fills the target: the round is over
  w.world.Step(2);
  EXPECT_NEAR(glm::length(w.Flat(w.body->Velocity())), 0.0f, 1e-4f);
  w.PressJump();
  EXPECT_FALSE(w.runner->IsJumping());
  // The instance outlives this world, and a later test would otherwise find this round in it.
  Minigame::Instance.Reset();
}

}  // namespace
}  // namespace romp
