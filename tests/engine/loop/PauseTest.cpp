// A paused game: whole frames in which game time, fixed steps, physics, routines, animations and the
// game's behaviours stand still while the pause menu's behaviours run; and a resume that carries on
// exactly as if the pause had never been.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Counts its hooks and the steps of two routines, and (game code) draws from the random source every
// frame.
class Counter : public Behaviour {
 public:
  explicit Counter(bool draws) : drawsRandom(draws) {}
  void OnStart() override {
    StartRoutine(EveryFrame());
    StartRoutine(EverySecond());
  }
  void OnUpdate() override {
    ++updates;
    if (drawsRandom) draws += Random::Range(0.0f, 1.0f);
  }
  void OnFixedUpdate() override { ++fixedSteps; }
  void OnLateUpdate() override { ++lateUpdates; }
  bool drawsRandom;
  int updates = 0, fixedSteps = 0, lateUpdates = 0, frameWaits = 0, secondWaits = 0;
  float draws = 0.0f;

 private:
  Routine EveryFrame() {
    for (;;) {
      co_await WaitNextFrame{};
      ++frameWaits;
    }
  }
  Routine EverySecond() {
    for (;;) {
      co_await WaitSeconds{1.0f};
      ++secondWaits;
    }
  }
};

struct Snapshot {
  int updates, fixedSteps, lateUpdates, frameWaits, secondWaits;
  double gameTime;
  Vec3 ball, velocity;
  float draws;
  bool operator==(const Snapshot&) const = default;
};

class PauseWorld {
 public:
  PauseWorld() {
    Random::Seed(11);
    world.Load("Pause", [this](Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      floor.AddComponent<BoxCollider>(Vec3(20, 1, 20));
      SceneObject& ball = s.CreateObject("Ball");
      ball.GetTransform().localPosition = Vec3(0, 6, 0);
      body = &ball.AddComponent<Rigidbody>();
      ball.AddComponent<SphereCollider>(0.5f);
      body->SetVelocity(Vec3(2, 3, 0));
      game = &ball.AddComponent<Counter>(true);
      SceneObject& menu = s.CreateObject("PauseMenu");
      menu.SetRunsWhilePaused(true);
      SceneObject& button = s.CreateObject("Button", &menu);  // under the menu: runs with it
      pauseMenu = &button.AddComponent<Counter>(false);
    });
  }
  Snapshot Of(const Counter& c) const {
    return {c.updates,
            c.fixedSteps,
            c.lateUpdates,
            c.frameWaits,
            c.secondWaits,
            Time::GameTime(),
            body->GetTransform().Position(),
            body->Velocity(),
            game->draws};
  }

  test::TestWorld world;
  Rigidbody* body = nullptr;
  Counter* game = nullptr;
  Counter* pauseMenu = nullptr;
};

TEST(Pause, APausedFrameHoldsTheGameAndRunsOnlyWhatRunsWhilePaused) {
  PauseWorld w;
  w.world.Step(90);
  const Snapshot before = w.Of(*w.game);
  const int menuUpdates = w.pauseMenu->updates, menuWaits = w.pauseMenu->frameWaits;
  w.world.scenes.SetPaused(true);
  EXPECT_FALSE(w.world.scenes.Paused()) << "the frame that asked runs to its end";
  w.world.Step(120);  // two seconds
  EXPECT_TRUE(w.world.scenes.Paused());
  EXPECT_EQ(w.Of(*w.game), before);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
  EXPECT_EQ(w.pauseMenu->updates, menuUpdates + 120);
  EXPECT_EQ(w.pauseMenu->frameWaits, menuWaits + 120);
  EXPECT_EQ(w.pauseMenu->fixedSteps, before.fixedSteps) << "no fixed steps at all while paused";
  // Loading a scene ends a pause.
  w.world.Load("Other", [](Scene& s) { s.CreateObject("Root"); });
  w.world.Step();
  EXPECT_FALSE(w.world.scenes.Paused());
  EXPECT_GT(Time::DeltaTime(), 0.0f);
}

TEST(Pause, AResumedGameCarriesOnExactlyAsIfItHadNeverStopped) {
  // One world at a time: each has the clock and the random source to itself.
  const auto run = [](int before, int pausedFor, int after) {
    PauseWorld w;
    w.world.Step(before);
    if (pausedFor > 0) {
      w.world.scenes.SetPaused(true);
      w.world.Step(pausedFor);
      w.world.scenes.SetPaused(false);
    }
    w.world.Step(after);
    return w.Of(*w.game);
  };
  const Snapshot paused = run(45, 200, 75), straight = run(45, 0, 75);
  EXPECT_EQ(paused, straight) << "ball at " << paused.ball.x << "," << paused.ball.y << " against "
                              << straight.ball.x << "," << straight.ball.y;
  EXPECT_EQ(straight.secondWaits, 1);
  EXPECT_EQ(straight.updates, 120);
}

}  // namespace
}  // namespace romp
