#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"
#include "game/characters/JumpTrigger.h"
#include "game/characters/MobileController.h"
#include "game/opponents/BotFixture.h"

namespace romp {
namespace {

using test::BotWorld;
using test::TestBot;

float YawBetween(const Vec3& a, const Vec3& b) {
  return glm::degrees(std::acos(std::clamp(
      glm::dot(glm::normalize(BotWorld::Flat(a)), glm::normalize(BotWorld::Flat(b))), -1.0f, 1.0f)));
}

TEST(AI, BeginsAtAStartNodeOrAmongThePresetNodesSuccessors) {
  BotWorld w;
  Waypoint& s1 = w.Node("S1", Vec3(-4, 0, 10), 1, true);
  Waypoint& s2 = w.Node("S2", Vec3(4, 0, 10), 1, true);
  Waypoint& preset = w.Node("Preset", Vec3(0, 0, 5));
  Waypoint& n1 = w.Node("N1", Vec3(0, 0, 20));
  Waypoint& n2 = w.Node("N2", Vec3(2, 0, 20));
  BotWorld::Link(preset, {&n1, &n2});
  std::vector<AI*> free, preset_;
  for (int i = 0; i < 12; ++i) free.push_back(&w.Bot(Vec3(-10.0f + 1.5f * float(i), 0, -20)));
  for (int i = 0; i < 12; ++i) preset_.push_back(&w.Bot(Vec3(-10.0f + 1.5f * float(i), 0, -25), 0, &preset));
  w.world.Step();
  int atS1 = 0, atN1 = 0;
  for (AI* bot : free) {
    ASSERT_TRUE(bot->currentWaypoint == &s1 || bot->currentWaypoint == &s2);
    atS1 += bot->currentWaypoint == &s1;
  }
  for (AI* bot : preset_) {
    ASSERT_TRUE(bot->currentWaypoint == &n1 || bot->currentWaypoint == &n2);
    atN1 += bot->currentWaypoint == &n1;
  }
  // Both choices are taken by some bots (12 fair coins all alike: 1 in 2048).
  EXPECT_GT(atS1, 0);
  EXPECT_LT(atS1, 12);
  EXPECT_GT(atN1, 0);
  EXPECT_LT(atN1, 12);
}

TEST(AI, TheFrameOfArrivalSteersNowhereAndTheNextNodeSteersFromTheFrameAfter) {
  BotWorld w;
  Waypoint& first = w.Node("First", Vec3(0, 0, 6), 1.0f, true);
  Waypoint& second = w.Node("Second", Vec3(15, 0, 6), 1.0f);
  BotWorld::Link(first, {&second});
  AI& bot = w.Bot(Vec3(0, 0, 0));
  w.world.Step();
  ASSERT_EQ(bot.currentWaypoint, &first);
  Vec3 before = bot.CurrentInput();
  ASSERT_TRUE(w.world.StepUntil(
      [&] {
        if (bot.currentWaypoint == &second) return true;
        before = bot.CurrentInput();
        return false;
      },
      240));
  // The target of the arrival frame was zero: the input shrank by the smoothing factor.
  const float k = std::min(1.0f, 4.0f / 60.0f);
  EXPECT_GT(glm::length(before), 0.5f);
  EXPECT_NEAR(glm::distance(bot.CurrentInput(), before * (1.0f - k)), 0.0f, 1e-4f);
  // From the next frame it turns towards the new node (+x).
  const float xBefore = bot.CurrentInput().x;
  w.world.Step();
  EXPECT_GT(bot.CurrentInput().x, xBefore);
}

TEST(AI, AnEndNodeStaysTheTargetAndTheBotStaysAboutIt) {
  BotWorld w;
  Waypoint& end = w.Node("End", Vec3(0, 0, 8), 1.5f, true);
  AI& bot = w.Bot(Vec3(0, 0, 0));
  ASSERT_TRUE(
      w.world.StepUntil([&] { return glm::distance(BotWorld::Feet(bot), end.Position()) < 1.5f; }, 240));
  float farthest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    w.world.Step();
    ASSERT_EQ(bot.currentWaypoint, &end);
    farthest = std::max(farthest,
                        glm::distance(BotWorld::Flat(BotWorld::Feet(bot)), BotWorld::Flat(end.Position())));
  }
  EXPECT_LT(farthest, 1.5f + 1.0f);
  // Standing still in most frames, it walks slowly, never at full speed.
  EXPECT_LT(glm::length(bot.CurrentInput()), 0.9f);
}

// A wall across the way to a node beyond it.
struct WallWorld : BotWorld {
  Waypoint* beyond = nullptr;
  AI* bot = nullptr;
  explicit WallWorld(bool stopJump) {
    kit->Block("wall", Vec3(0, 0.5f, 6), Vec3(10, 1, 0.5f));
    beyond = &Node("Beyond", Vec3(0, 0, 14), 1.0f, true);
    beyond->stopJump = stopJump;
    bot = &Bot(Vec3(0, 0, 0));
  }
  bool JumpsWithin(int frames) {
    return world.StepUntil([&] { return bot->IsJumping(); }, frames);
  }
};

TEST(AI, JumpsAtAWallUnlessItsTargetStopsAutomaticJumps) {
  WallWorld jumps(false);
  EXPECT_TRUE(jumps.JumpsWithin(90));
  EXPECT_TRUE(jumps.world.StepUntil([&] { return BotWorld::Feet(*jumps.bot).z > 6.5f; }, 240));

  WallWorld stays(true);
  EXPECT_FALSE(stays.JumpsWithin(180));
  EXPECT_LT(BotWorld::Feet(*stays.bot).z, 6.0f);  // pressed against the wall
}

TEST(AI, AJumpVolumeStillMakesABotJumpWhereAutomaticJumpsAreOff) {
  WallWorld w(true);
  // The bot walks out of a jump volume on its way to the wall.
  w.kit->JumpVolume("edge", Vec3(0, 1, 2), Vec3(10, 2, 2)).AddComponent<JumpTrigger>();
  ASSERT_TRUE(w.JumpsWithin(90));
  EXPECT_GT(BotWorld::Feet(*w.bot).z, 3.0f - 0.5f);  // as it left the volume, not before
  EXPECT_LT(BotWorld::Feet(*w.bot).z, 3.0f + 0.8f);
}

TEST(AI, JumpsAtTheEdgeOfAGapAndNotOnFlatGround) {
  BotWorld w(20.0f);  // the floor ends at z = 10
  w.kit->Block("far side", Vec3(0, -0.5f, 15.5f), Vec3(20, 1, 8));
  Waypoint& across = w.Node("Across", Vec3(0, 0, 16), 1.0f, true);
  AI& bot = w.Bot(Vec3(0, 0, 0));
  ASSERT_TRUE(w.world.StepUntil([&] { return bot.IsJumping(); }, 240));
  // Not long before the edge: the downward ray starts about a metre ahead.
  EXPECT_GT(BotWorld::Feet(bot).z, 10.0f - 2.5f);
  EXPECT_LT(BotWorld::Feet(bot).z, 10.0f);
  ASSERT_TRUE(
      w.world.StepUntil([&] { return glm::distance(BotWorld::Feet(bot), across.Position()) < 1.0f; }, 240));
  EXPECT_GT(BotWorld::Feet(bot).y, -0.1f);  // made it across
}

// A floor far down under the gap lies below the fall plane: landing there would send the bot back to
// its checkpoint, so it is no ground to walk onto and the bot jumps the gap as if it were bottomless.
TEST(AI, GroundBelowTheFallPlaneIsNoGroundAtTheEdgeOfAGap) {
  BotWorld w(20.0f);  // the floor ends at z = 10
  w.kit->FallPlane(-6.0f);
  w.round->startCheckpoint =
      &w.kit->AddCheckpoint("cp", Vec3(0, 1.5f, -6), Vec3(20, 3, 6), Vec3(0, 0.1f, -6), 0.0f);
  w.kit->Block("deep floor", Vec3(0, -12.5f, 20), Vec3(20, 1, 20));
  w.kit->Block("far side", Vec3(0, -0.5f, 15.5f), Vec3(20, 1, 8));
  Waypoint& across = w.Node("Across", Vec3(0, 0, 16), 1.0f, true);
  AI& bot = w.Bot(Vec3(0, 0, 0));
  ASSERT_TRUE(w.world.StepUntil([&] { return bot.IsJumping(); }, 240));
  EXPECT_GT(BotWorld::Feet(bot).z, 10.0f - 2.5f);
  EXPECT_LT(BotWorld::Feet(bot).z, 10.0f);
  ASSERT_TRUE(
      w.world.StepUntil([&] { return glm::distance(BotWorld::Feet(bot), across.Position()) < 1.0f; }, 240));
  EXPECT_EQ(bot.Falls(), 0);
}

TEST(AI, AJumpAskedInTheAirIsAnAirSlideThenAJumpOnLanding) {
  BotWorld w;
  AI& bot = w.Bot(Vec3(0, 4, 0));  // no waypoints: it only falls
  w.world.Step(15);                // well past the coyote time, still falling
  ASSERT_FALSE(bot.IsGrounded());
  bot.Jump();
  w.world.Step();
  EXPECT_TRUE(bot.HasSlided());
  EXPECT_FALSE(bot.IsJumping());
  EXPECT_TRUE(bot.JumpRequested());  // still pending
  // A second request with the slide spent changes nothing in the air.
  bot.Jump();
  w.world.Step();
  EXPECT_FALSE(bot.IsJumping());
  ASSERT_TRUE(w.world.StepUntil([&] { return bot.IsJumping(); }, 120));
  EXPECT_FALSE(bot.JumpRequested());
  EXPECT_GT(bot.rb->Velocity().y, 3.0f);  // a real jump off the floor
  EXPECT_LT(BotWorld::Feet(bot).y, 0.3f);
}

TEST(AI, TheStickAndJumpButtonOfThePlayerNeverMoveABot) {
  BotWorld w;
  AI& bot = w.Bot(Vec3(0, 0, 0));  // no waypoints: its own steering holds it still
  w.world.Step(30);
  const Vec3 at = BotWorld::Feet(bot);
  for (int i = 0; i < 60; ++i) {
    MobileController::Horizontal = MobileController::Vertical = 1.0f;
    MobileController::Jump = i % 10 == 0;
    w.world.Step();
  }
  MobileController::Horizontal = MobileController::Vertical = 0.0f;
  MobileController::Jump = false;
  EXPECT_EQ(bot.Input().stick, Vec2(0.0f));
  EXPECT_EQ(bot.Jumps(), 0);
  EXPECT_LT(glm::length(BotWorld::Flat(BotWorld::Feet(bot) - at)), 0.01f);
}

TEST(AI, AKnockedDownBotSteersButDoesNotTurnItsBody) {
  BotWorld w;
  Waypoint& behind = w.Node("Behind", Vec3(0, 0, -15), 1.0f);
  TestBot& bot = w.Bot<TestBot>(Vec3(0, 0, 0), 0.0f, &behind);  // faces +z, its target is behind it
  w.world.Step();  // starts: the preset end node stays its target
  bot.KnockDown();
  for (int i = 0; i < 50; ++i) {
    w.world.Step();
    ASSERT_TRUE(bot.IsHitted());
  }
  // The steering has swung round to -z, the body has not.
  EXPECT_LT(bot.CurrentInput().z, -0.5f);
  EXPECT_LT(bot.MoveVector().z, -1.0f);
  EXPECT_GT(YawBetween(bot.ForwardRotation() * kWorldForward, bot.rb->Rotation() * kWorldForward), 90.0f);
}

TEST(AI, GettingUpHeadsForTheNearestNodeTheFirstOfEquallyNearOnes) {
  BotWorld w;
  Waypoint& ahead = w.Node("Ahead", Vec3(0, 0, 12), 1.0f, true);
  w.Node("Far", Vec3(20, 0, -20), 1.0f);
  // Two nodes on the same spot: exactly as near wherever the bot gets up.
  Waypoint& nearFirst = w.Node("NearFirst", Vec3(0, 0, -5), 1.0f);
  w.Node("NearSecond", Vec3(0, 0, -5), 1.0f);
  TestBot& bot = w.Bot<TestBot>(Vec3(0, 0, 0));
  w.world.Step();
  ASSERT_EQ(bot.currentWaypoint, &ahead);
  bot.KnockDown();
  ASSERT_TRUE(w.world.StepUntil([&] { return !bot.IsHitted(); }, 240));
  EXPECT_EQ(bot.currentWaypoint, &nearFirst);
  // The nearest node lies behind: it turns back and goes there.
  EXPECT_TRUE(w.world.StepUntil([&] { return BotWorld::Feet(bot).z < -2.5f; }, 240));
}

TEST(AI, AfterAFallItHeadsForTheNodeNearestItsCheckpointNotBackIntoTheGap) {
  BotWorld w(20.0f);  // the floor ends at z = 10; beyond it, nothing
  w.kit->FallPlane(-6.0f);
  w.round->startCheckpoint =
      &w.kit->AddCheckpoint("cp", Vec3(0, 1.5f, -6), Vec3(20, 3, 6), Vec3(0, 0.1f, -6), 0.0f);
  Waypoint& back = w.Node("Back", Vec3(2, 0, -7), 1.0f);
  Waypoint& beyond = w.Node("Beyond", Vec3(0, 0, 40), 1.0f);
  AI& bot = w.Bot(Vec3(0, 0, 0), 0.0f, &beyond);
  ASSERT_TRUE(w.world.StepUntil([&] { return bot.Falls() == 1; }, 600));
  EXPECT_EQ(bot.currentWaypoint, &back);
  // It stays on the floor from there on.
  w.world.Step(360);
  EXPECT_EQ(bot.Falls(), 1);
}

TEST(AI, OnceTheRoundHasEndedABotComesToRestAndMakesNoAutomaticJump) {
  WallWorld w(false);
  w.world.Step(20);
  ASSERT_GT(glm::length(w.bot->MoveVector()), 1.0f);
  while (!w.round->IsGameEnded()) w.round->Qualified();
  const float move = w.bot->animator->GetFloat("Move");
  w.world.Step();
  EXPECT_EQ(w.bot->MoveVector(), Vec3(0.0f));
  EXPECT_NEAR(w.bot->animator->GetFloat("Move"), move * (1.0f - 8.0f / 60.0f), 1e-4f);
  w.bot->Jump();  // not even a request is carried out now
  EXPECT_FALSE(w.JumpsWithin(180));
  EXPECT_LT(glm::length(BotWorld::Flat(w.bot->rb->Velocity())), 0.05f);
  EXPECT_LT(w.bot->animator->GetFloat("Move"), 0.01f);
}

TEST(AI, DoesNothingBeforeTheGo) {
  BotWorld w;
  w.Node("Ahead", Vec3(0, 0, 12), 1.0f, true);
  // A fresh round that has not started.
  Minigame& waiting = w.world.Active().CreateObject("waiting").AddComponent<Minigame>();
  ASSERT_EQ(Minigame::Instance, &waiting);
  waiting.startWaypoints = w.round->startWaypoints;
  AI& bot = w.Bot(Vec3(0, 0, 0));
  w.world.Step(60);
  EXPECT_EQ(bot.CurrentInput(), Vec3(0.0f));
  EXPECT_LT(glm::length(BotWorld::Flat(BotWorld::Feet(bot))), 0.01f);
  waiting.StartRound();
  w.world.Step(30);
  EXPECT_GT(BotWorld::Feet(bot).z, 0.5f);
}

TEST(AI, NoiseSlowsEachBotByAWholeNumberAndMovesItsAimWithinTheRadius) {
  BotWorld w;
  Waypoint& far = w.Node("Far", Vec3(0, 0, 25), 2.0f, true);
  const RunnerTuning tuning;
  std::vector<AI*> bots;
  for (int i = 0; i < 10; ++i) bots.push_back(&w.Bot(Vec3(-8.0f + 1.6f * float(i), 0, -20)));
  w.world.Step();
  std::set<float> speeds;
  for (AI* bot : bots) {
    const float lowered = tuning.moveSpeed - bot->moveSpeed;
    EXPECT_TRUE(lowered == 0.0f || lowered == 1.0f || lowered == 2.0f) << lowered;
    speeds.insert(bot->moveSpeed);
    EXPECT_LE(glm::length(bot->RandomNoisePoint()), far.radius);
  }
  EXPECT_GT(speeds.size(), 1u);
  // The offset is redrawn between 0.25 s and 1 s apart, after 0.5 s the first time.
  AI& one = *bots.front();
  Vec3 last = one.RandomNoisePoint();
  double lastChange = Time::GameTime();
  double shortest = 10.0, longest = 0.0;
  for (int i = 0; i < 600; ++i) {
    w.world.Step();
    if (one.RandomNoisePoint() != last) {
      const double gap = Time::GameTime() - lastChange;
      if (lastChange > 0.0) {
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
      }
      last = one.RandomNoisePoint();
      lastChange = Time::GameTime();
    }
  }
  EXPECT_GE(shortest, 0.25 - 1.0 / 60.0);
  EXPECT_LE(longest, 1.0 + 1.0 / 60.0);
}

}  // namespace
}  // namespace romp
