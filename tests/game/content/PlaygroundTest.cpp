/*
 * Steps the playground scene headless and watches what it does to its one runner: standing at the
 * start, being knocked down, riding a platform and coming back from a fall. Each test builds its
 * own PlaygroundWorld, moves the runner to the piece it is about, then steps until the awaited
 * state shows or the frame budget runs out. The mobile controls are static and outlive a world, so
 * the fixture zeroes the stick before loading and again when it goes.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/content/PlaygroundScene.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct PlaygroundWorld {
  test::TestWorld world;
  Player* runner = nullptr;
  PlaygroundWorld() {
    MobileController::Horizontal = MobileController::Vertical = 0.0f;
    MobileController::Jump = false;
    world.Load("PlaygroundFixture", [](Scene& s) { BuildPlayground(s, PlaygroundOptions{}); });
    runner = world.Active().FindFirst<Player>();
    world.Step(10);
  }
  ~PlaygroundWorld() { MobileController::Horizontal = MobileController::Vertical = 0.0f; }
  // Clears the velocity along with the move, so speed gained at the old spot does not carry the
  // runner off the new one.
  void Place(const Vec3& at) {
    runner->rb->SetPosition(at);
    runner->rb->SetVelocity(Vec3(0.0f));
  }
};

TEST(Playground, TheRunnerStandsOnTheStartAndHasItsCheckpoint) {
  PlaygroundWorld w;
  ASSERT_NE(w.runner, nullptr);
  w.world.Step(30);
  EXPECT_TRUE(w.runner->IsGrounded());
  EXPECT_NE(w.runner->checkpoint, nullptr);
  EXPECT_NEAR(w.runner->GetTransform().Position().y, 0.0f, 0.1f);
}

TEST(Playground, TheSweeperKnocksARunnerDown) {
  PlaygroundWorld w;
  w.Place(Vec3(4.5f, 0.05f, 30.0f));  // in the arm's circle
  EXPECT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60 * 6));
}

TEST(Playground, TheShuttleCarriesARunner) {
  PlaygroundWorld w;
  const SceneObject* shuttle = w.world.Active().Find("ShuttleRail/Shuttle");
  ASSERT_NE(shuttle, nullptr);
  w.Place(shuttle->GetTransform().Position() + Vec3(0, 0.4f, 0));
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->DynamicObstacle() != nullptr; }, 60));
  w.world.Step(30);
  // Riding: the runner moves with the shuttle along the course, with no input of its own.
  EXPECT_GT(std::abs(w.runner->rb->Velocity().z), 2.0f);
  // The absolute value accepts either direction of travel along z.
  EXPECT_NEAR(std::abs(w.runner->PlatformVelocity().z), 2.5f, 0.1f);
}

TEST(Playground, AFallBringsTheRunnerBackToItsCheckpoint) {
  PlaygroundWorld w;
  ASSERT_NE(w.runner->checkpoint, nullptr);
  const Vec3 respawn = w.runner->checkpoint->respawnPoint->Position();
  w.Place(Vec3(30.0f, 0.5f, 10.0f));  // off the island's side
  bool fell = false;
  // The drop and the return happen in different frames, so fell stays set once y has gone below
  // -2; nearness to the respawn point counts only after that.
  const bool back = w.world.StepUntil(
      [&] {
        fell = fell || w.runner->GetTransform().Position().y < -2.0f;
        return fell && glm::distance(w.runner->GetTransform().Position(), respawn) < 0.5f;
      },
      60 * 5);
  EXPECT_TRUE(back);
}

}  // namespace
}  // namespace romp
