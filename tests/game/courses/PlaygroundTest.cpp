#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Rigidbody.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/art/CharacterBody.h"
#include "game/courses/CourseKit.h"
#include "game/courses/PlaygroundScene.h"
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

// A runner put back at a checkpoint must not be swept straight off again.
TEST(Playground, NoRespawnIsInAHazardsReach) {
  PlaygroundWorld w;
  const CourseLayout* layout = w.world.Active().FindFirst<CourseLayout>();
  ASSERT_NE(layout, nullptr);
  ASSERT_GE(layout->checkpoints.size(), 3u);
  for (const CourseCheckpoint& c : layout->checkpoints) {
    for (const HazardReach& h : layout->hazards) {
      EXPECT_FALSE(
          h.Touches(c.respawnPosition, CharacterBody::kColliderRadius + 0.5f, CharacterBody::kColliderHeight))
          << (c.checkpoint ? c.checkpoint->Owner().name : "?") << " is in the reach of " << h.name;
    }
  }
}

// Looking round from the start at any pitch, the camera stays over the start's floor: never out past
// its edge and below it, where the island's side would hide the runner.
TEST(Playground, FromTheStartTheCameraStaysAboveTheFloorAtEveryPitch) {
  PlaygroundWorld w;
  ThirdPersonOrbitCamBasic* orbit = w.world.Active().FindFirst<ThirdPersonOrbitCamBasic>();
  ASSERT_NE(orbit, nullptr);
  for (float pitch = -60.0f; pitch <= 30.0f; pitch += 5.0f) {
    orbit->SetAngles(0.0f, pitch);
    w.world.Step(2);
    EXPECT_GT(orbit->GetTransform().Position().y, 0.15f) << "looking " << pitch << " degrees up";
  }
}

TEST(Playground, TheSweeperKnocksARunnerDown) {
  PlaygroundWorld w;
  w.Place(Vec3(4.5f, 0.05f, 35.0f));  // in the arm's circle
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
  EXPECT_NEAR(std::abs(w.runner->PlatformVelocity().z), 2.5f, 0.1f);
}

TEST(Playground, AFallBringsTheRunnerBackToItsCheckpoint) {
  PlaygroundWorld w;
  ASSERT_NE(w.runner->checkpoint, nullptr);
  const Vec3 respawn = w.runner->checkpoint->respawnPoint->Position();
  w.Place(Vec3(30.0f, 0.5f, 10.0f));  // off the island's side
  bool fell = false;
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

#include "engine/input/Input.h"
#include "engine/ui/UiModule.h"

namespace romp {
namespace {

TEST(Playground, TouchControlsMoveAndJumpTheRunner) {
  test::TestWorld world;
  Input::Get().Reset();
  // The fingers come in before the UI reads them, as a script's do.
  int frame = -1;
  std::function<void()> fingers;
  world.loop.AddInputHook([&] {
    if (fingers) fingers();
  });
  UiModule::Install(world.loop);
  world.Load("TouchPlayground", [](Scene& s) {
    PlaygroundOptions o;
    o.touchControls = true;
    BuildPlayground(s, o);
  });
  Player* runner = world.Active().FindFirst<Player>();
  ASSERT_NE(runner, nullptr);
  world.Step(20);
  const Vec3 start = runner->GetTransform().Position();
  // A thumb on the joystick (bottom left, 1920 x 1080 headless screen), pushed up.
  frame = 0;
  fingers = [&] {
    Input& in = Input::Get();
    if (frame == 0) in.InjectTouch(0, Touch::Phase::Began, Vec2(260, 820));
    if (frame >= 1 && frame < 40) in.InjectTouch(0, Touch::Phase::Moved, Vec2(260, 700 - (frame % 2)));
    if (frame == 20) in.InjectTouch(1, Touch::Phase::Began, Vec2(1690, 850));  // the jump button
    if (frame == 21) in.InjectTouch(1, Touch::Phase::Ended, Vec2(1690, 850));
    if (frame == 40) in.InjectTouch(0, Touch::Phase::Ended, Vec2(260, 700));
    ++frame;
  };
  bool jumped = false;
  for (int i = 0; i < 45; ++i) {
    world.Step();
    jumped = jumped || runner->IsJumping();
  }
  EXPECT_TRUE(jumped);
  EXPECT_GT(runner->GetTransform().Position().z - start.z, 2.0f);  // ran forward, away from the camera
  Input::Get().Reset();
}

}  // namespace
}  // namespace romp
