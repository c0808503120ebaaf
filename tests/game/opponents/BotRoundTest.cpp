/*
 * Runs one bot on a bare floor under a scripted round, to show that a bot needs only the BotRound
 * interface and not the real round driver. Field builds the world and, if asked, the round; a test
 * then flips the round's started and ended flags by hand, steps the world and measures how far the
 * bot's feet have moved. The current round is shared static state, so Field clears it before each
 * world is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/opponents/AI.h"
#include "game/opponents/BotRound.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A round that is not the round driver: a bot reads whichever round has set itself.
class ScriptedBotRound : public BotRound {
 public:
  bool started = false;
  bool ended = false;
  std::vector<Ref<Waypoint>> starts;

  // Registers the round under both static instances, since Field clears both and code may look it
  // up through either.
  void OnCreate() override {
    RunnerRound::Instance = this;
    BotRound::Instance = this;
  }
  bool IsGameStarted() const override { return started; }
  bool IsGameEnded() const override { return ended; }
  bool IsSpectating() const override { return false; }
  Checkpoint* StartCheckpoint() const override { return nullptr; }
  int Qualified(const Player*) override { return 0; }
  const std::vector<Ref<Waypoint>>& StartWaypoints() const override { return starts; }
  Waypoint* GetClosestWaypoint(const Vec3&) const override { return starts.empty() ? nullptr : starts[0].Get(); }
  Player* PlayerRunner() const override { return nullptr; }
  // Handing back the current node keeps the bot on the one target it was given, so its path stays
  // a straight line.
  Waypoint* NextWaypointFor(Player&, Waypoint* current) override { return current; }
  Waypoint* WaypointAfterGetUp(Player&, const Vec3&) override { return nullptr; }
  Waypoint* WaypointAfterRespawn(Player&, const Vec3&) override { return nullptr; }
  Waypoint* RecheckWaypoint(Player&, Waypoint* current) override { return current; }
};

struct Field {
  test::TestWorld world{1.0f / 60.0f};
  std::unique_ptr<CourseKit> kit;
  ScriptedBotRound* round = nullptr;
  Waypoint* left = nullptr;
  Waypoint* right = nullptr;
  AI* bot = nullptr;

  explicit Field(bool withRound) {
    Random::Seed(99);
    // These outlive a single test. Without the reset, the case with no round could still find one
    // left by an earlier test.
    BotRound::Instance.Reset();
    RunnerRound::Instance.Reset();
    world.Load("BotRound", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      kit->Block("floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
      left = &kit->WaypointNode("left", Vec3(-15, 0, 15)).AddComponent<Waypoint>();
      right = &kit->WaypointNode("right", Vec3(15, 0, 15)).AddComponent<Waypoint>();
      if (withRound) {
        round = &s.CreateObject("round").AddComponent<ScriptedBotRound>();
        // Only the right node is offered as a start, so a bot that heads right must have asked the
        // round.
        round->starts = {Ref<Waypoint>(right)};
      }
      RunnerOptions options;
      options.name = "bot";
      bot = &BuildRunnerAs<AI>(s, Vec3(0, 0.01f, 0), kIdentityQuat, options);
    });
  }
  Vec3 Feet() const { return bot->rb->Position(); }
};

TEST(BotRound, ABotWaitsForTheRoundsStartThenHeadsForItsStartNode) {
  Field f(true);
  f.world.Step(60);
  EXPECT_LT(glm::length(Vec3(f.Feet().x, 0, f.Feet().z)), 0.3f);  // held before the "go"
  f.round->started = true;
  f.world.Step(90);
  EXPECT_EQ(f.bot->currentWaypoint.Get(), f.right);
  EXPECT_GT(f.Feet().x, 2.0f);
  EXPECT_GT(f.Feet().z, 2.0f);
}

TEST(BotRound, ABotStopsOnceTheRoundHasEnded) {
  Field f(true);
  f.round->started = true;
  f.world.Step(30);
  ASSERT_GT(glm::length(Vec3(f.Feet().x, 0, f.Feet().z)), 0.5f);  // on its way
  f.round->ended = true;
  f.world.Step(30);  // time to slow down
  // Measured after half a second (30 steps of 1/60 s), so that the run-out after the end is not
  // taken for running on.
  const Vec3 at = f.Feet();
  f.world.Step(60);
  EXPECT_LT(glm::distance(Vec3(at.x, 0, at.z), Vec3(f.Feet().x, 0, f.Feet().z)), 0.3f);
}

TEST(BotRound, WithNoRoundABotRunsAtOnce) {
  Field f(false);
  // There is no round to ask for a start node, so the target is set by hand, on the left where the
  // round's start node is not.
  f.bot->currentWaypoint = f.left;
  f.world.Step(90);
  EXPECT_LT(f.Feet().x, -2.0f);
}

}  // namespace
}  // namespace romp
