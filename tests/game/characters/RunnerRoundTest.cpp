#include <gtest/gtest.h>

#include <vector>

#include "game/characters/Checkpoint.h"
#include "game/characters/JumpTrigger.h"
#include "game/characters/RunnerFixture.h"
#include "game/characters/RunnerRound.h"

namespace romp {
namespace {

using test::RunnerWorld;

// A round that is not the round driver: the runner talks to whatever round has set itself.
class ScriptedRound : public RunnerRound {
 public:
  bool started = true;
  bool ended = false;
  int nextPlace = 3;
  Ref<Checkpoint> start;
  std::vector<const Player*> told;

  void OnCreate() override { Instance = this; }
  bool IsGameStarted() const override { return started; }
  bool IsGameEnded() const override { return ended; }
  bool IsSpectating() const override { return false; }
  Checkpoint* StartCheckpoint() const override { return start.Get(); }
  int Qualified(const Player* runner) override {
    told.push_back(runner);
    return nextPlace;
  }
};

struct GoalWorld : RunnerWorld {
  GoalWorld() { kit->Goal("goal", Vec3(0, 0, 6), Vec3(2, 2, 1)); }
  ScriptedRound& AddRound() { return world.Active().CreateObject("round").AddComponent<ScriptedRound>(); }
};

TEST(RunnerRound, ARunnerReachingTheGoalTellsTheRoundOnceAndKeepsThePlaceItGave) {
  GoalWorld w;
  ScriptedRound& round = w.AddRound();
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsQualified(); }, 180));
  w.world.Step(30);
  ASSERT_EQ(round.told.size(), 1u);
  EXPECT_EQ(round.told[0], w.runner);
  EXPECT_EQ(w.runner->QualifiedPlace(), 3);
}

TEST(RunnerRound, WithNoRoundListeningARunnerStillQualifiesWithoutAPlace) {
  GoalWorld w;
  RunnerRound::Instance.Reset();
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsQualified(); }, 180));
  EXPECT_EQ(w.runner->QualifiedPlace(), 0);
  EXPECT_TRUE(w.body->IsKinematic());
}

TEST(RunnerRound, ARoundNotStartedHoldsTheRunnerAndOneThatHasEndedHearsNothing) {
  struct Case {
    bool started, ended;
    bool moves, told;
  };
  for (const Case c : {Case{false, false, false, true}, Case{true, true, false, false}}) {
    GoalWorld w;
    ScriptedRound& round = w.AddRound();
    round.started = c.started;
    round.ended = c.ended;
    w.Input(0, 1);
    w.world.Step(120);
    EXPECT_EQ(w.Position().z > 1.0f, c.moves) << c.started << c.ended;
    w.runner->Qualified();  // as the goal would
    EXPECT_EQ(!round.told.empty(), c.told) << c.started << c.ended;
  }
}

TEST(RunnerRound, ARunnerStartsFromTheRoundsStartCheckpoint) {
  RunnerWorld w;
  Checkpoint& cp = w.kit->AddCheckpoint("cp", Vec3(10, 1, 0), Vec3(2, 2, 2));
  ScriptedRound& round = w.world.Active().CreateObject("round").AddComponent<ScriptedRound>();
  round.start = &cp;
  // The runner was built with the scene and has not started yet: its first frame reads the round.
  w.world.Step();
  EXPECT_EQ(w.runner->checkpoint.Get(), &cp);
}

// The volume's cue goes to the runner; the player's own runner takes no notice (a bot's answer is in
// the bots' tests).
TEST(JumpTrigger, ThePlayersRunnerWalksOutOfAJumpVolumeWithoutJumping) {
  RunnerWorld w;
  w.kit->JumpVolume("edge", Vec3(0, 1, 0), Vec3(4, 2, 4)).AddComponent<JumpTrigger>();
  w.Input(0, 1);
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Position().z > 4.0f; }, 180));
  w.world.Step(10);
  EXPECT_EQ(w.runner->Jumps(), 0);
}

}  // namespace
}  // namespace romp
