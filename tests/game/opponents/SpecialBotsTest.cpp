// The Door Rush and Guess Block bots on small fixture courses: what they draw, what they take up from
// the course's shared flags, and that they get through to the goal.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"
#include "game/courses/CourseEffects.h"
#include "game/courses/CourseGraph.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/opponents/Autopilot.h"
#include "game/opponents/DoorRushAI.h"
#include "game/opponents/GuessBlockAI.h"
#include "game/round/DoorRush.h"
#include "game/round/GuessBlock.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Lets a test make a bot draw its doorway again, as it does when it gets up.
class ProbeDoorBot : public DoorRushAI {
 public:
  using DoorRushAI::OnRecover;
};

// Two walls of three doorways on one floor, a goal behind them, and Door Rush bots in front.
struct DoorRushWorld {
  test::TestWorld world{1.0f / 60.0f};
  DoorRush* course = nullptr;
  std::vector<ProbeDoorBot*> bots;
  // Declared after world and so destroyed before it, as it was built on a scene of that world.
  std::unique_ptr<CourseKit> kit;

  // Lays out the course, puts botCount bots in front of it and runs one step, so that each bot has
  // drawn a doorway when a test begins. With started false the round's start is left out, and a
  // test can watch the draws alone.
  DoorRushWorld(int botCount, bool started, int doorways = 3) {
    Random::Seed(5);
    world.Load("DoorRushBots", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      // Runs from z = -8 to 48, which takes in the bots, both walls and the goal. Three doorways
      // make it 11.8 m wide, five make it 19 m.
      kit->Block("Floor", Vec3(0, -0.5f, 20),
                 Vec3(3.6f * float(doorways) + 1.0f, 1, 56));  // as wide as the walls
      Checkpoint& start = kit->AddCheckpoint("Start", Vec3(0, 1.5f, -4), Vec3(10, 3, 6));
      kit->Goal("Goal", Vec3(0, 0, 40), Vec3(10, 3, 2));
      course = &s.CreateObject("Round").AddComponent<DoorRush>();
      course->startCheckpoint = &start;
      course->cinematicSpeed = 0.01f;  // the count stays far off unless the test starts the round
      CourseGraph g(*kit);
      Waypoint& after = g.Node("After", Vec3(0, 0, 32), {.radius = 2.0f});
      Waypoint& goal = g.Node("Goal", Vec3(0, 0, 41), {.radius = 2.0f});
      CourseGraph::Link(after, {&goal});
      course->startWaypoints = {&after};
      // The order of this loop is the order of the rows: row 0 stands at z = 10 and row 1 at z =
      // 22.
      for (const float z : {10.0f, 22.0f}) {
        DoorWayGroup row;
        for (Doorway* d : kit->DoorRow("Wall", Vec3(0, 0, z), 0.0f, {.doorways = doorways})) {
          row.doorways.emplace_back(d);
          // Only the second wall's nodes are linked on to the node behind it. No link is added
          // here from the first wall to the second, as the bots find that step through the rows.
          if (z > 20.0f) CourseGraph::Link(*d->waypoint, {&after});
        }
        course->doorWayGroups.push_back(row);
      }
      // Runs after the nodes and walls are laid out, because a node the kit adds later would be
      // missing from the list.
      for (const Ref<SceneObject>& node : kit->Layout().waypointNodes)
        course->allWaypoints.emplace_back(node->GetComponent<Waypoint>());
      for (int i = 0; i < botCount; ++i) {
        RunnerOptions options;
        options.name = "Bot" + std::to_string(i + 1);
        // Bots stand five abreast, 1.5 m apart from x = -3 to 3, with further ones a metre behind:
        // the sixth (i = 5) is at x = -3, z = -5.
        bots.push_back(&BuildRunnerAs<ProbeDoorBot>(
            s, Vec3(-3.0f + 1.5f * float(i % 5), 0.05f, -4.0f - float(i / 5)), kIdentityQuat, options));
        course->AIPlayers.emplace_back(bots.back());
      }
      // As many places as bots, so the round's end means that the whole field got through. The
      // tests rely on this when they wait for IsGameEnded.
      course->qualifiedTarget = botCount;
    });
    if (started) course->StartRound();
    world.Step();
  }
  const std::vector<Ref<Doorway>>& Row(int r) const { return course->doorWayGroups[size_t(r)].doorways; }
};

TEST(DoorRushAI, ADoorwayBrokenOpenByAnyoneIsTakenUpByEveryBotOfTheRowWithinASecond) {
  DoorRushWorld w(8, false, 5);
  for (const ProbeDoorBot* bot : w.bots) {
    ASSERT_NE(bot->CurrentDoorway(), nullptr);
    // The drawn doorway and the node being steered for must agree, or a bot would run at one
    // doorway while reporting another.
    EXPECT_EQ(bot->currentWaypoint.Get(), bot->CurrentDoorway()->waypoint.Get());
  }
  Doorway& open = *w.Row(0)[2];
  open.BurstOpen();  // as the player's runner would
  const double at = Time::GameTime();
  ASSERT_TRUE(w.world.StepUntil(
      [&] {
        for (const ProbeDoorBot* bot : w.bots) {
          if (bot->CurrentDoorway() != &open) return false;
        }
        return true;
      },
      120));
  // A bot may take up to a second to notice, plus the frame in which it does; the last term
  // absorbs rounding. The 120 steps above only keep a failing test from waiting for ever.
  EXPECT_LE(Time::GameTime() - at, 1.0 + 1.0 / 60.0 + 1e-6);
  for (const ProbeDoorBot* bot : w.bots) EXPECT_EQ(bot->currentWaypoint.Get(), open.waypoint.Get());
}

TEST(DoorRushAI, ADoorwayFoundSolidIsNeverDrawnAgainAndTheLastOneLeftIsKept) {
  DoorRushWorld w(3, false, 5);
  const std::vector<Ref<Doorway>>& row = w.Row(0);
  // Three of the five are marked solid, which leaves the doorways at index 2 and 4 to draw from.
  std::vector<Doorway*> solid = {row[0].Get(), row[1].Get(), row[3].Get()};
  for (Doorway* d : solid) d->MarkExplored();
  std::set<Doorway*> drawn;
  for (int i = 0; i < 60; ++i) {
    for (ProbeDoorBot* bot : w.bots) {
      // Each call is one more draw, without having to knock the bot down. Sixty rounds of three
      // bots make 180 draws, enough for both open choices to turn up.
      bot->OnRecover();
      ASSERT_FALSE(bot->CurrentDoorway()->isExplored);
      drawn.insert(bot->CurrentDoorway());
    }
  }
  EXPECT_EQ(drawn.size(), 2u) << "both doorways not known solid come up";
  // All but the one a bot heads for found solid: its next draw is that same doorway.
  ProbeDoorBot& bot = *w.bots[0];
  // After the loop above this is one of the two undecided doorways. Marking the rest leaves it as
  // the only choice, so a draw must neither come back empty nor fall on a solid one.
  Doorway* mine = bot.CurrentDoorway();
  for (const Ref<Doorway>& d : row) {
    if (d.Get() != mine) d->MarkExplored();
  }
  for (int i = 0; i < 10; ++i) {
    bot.OnRecover();
    EXPECT_EQ(bot.CurrentDoorway(), mine);
  }
}

TEST(DoorRushAI, BotsBreakThroughBothWallsAndGoOnToTheGoal) {
  DoorRushWorld w(6, true);
  // 60 steps a second for 60 seconds.
  ASSERT_TRUE(w.world.StepUntil([&] { return w.course->IsGameEnded(); }, 60 * 60))
      << "not all at the goal in 60 s";
  for (int r = 0; r < 2; ++r) {
    int opened = 0;
    for (const Ref<Doorway>& d : w.Row(r)) {
      opened += d->isOpened;
      EXPECT_FALSE(d->isOpened && d->isExplored) << "a doorway is either broken open or found solid";
    }
    EXPECT_GE(opened, 1) << "wall " << r;
  }
  for (const ProbeDoorBot* bot : w.bots) {
    EXPECT_TRUE(bot->IsQualified());
    EXPECT_FALSE(bot->CrossingRows());
    // There are rows 0 and 1, so an index of 2 means past the last one.
    EXPECT_EQ(bot->RowIndex(), 2);
  }
}

// The player's runner, its camera and the input controller, steered by the autopilot.
Player& AutopilotedPlayer(test::TestWorld& world, Minigame& round, const Vec3& at,
                          Autopilot** pilot = nullptr) {
  // The input state is static and shared by the tests, so keys or stick positions left by an
  // earlier run are cleared before the new runner reads them.
  Input::Get().Reset();
  MobileController::Horizontal = MobileController::Vertical = 0.0f;
  MobileController::Jump = false;
  Scene& s = world.Active();
  s.CreateObject("Input").AddComponent<MobileController>().captureMouse = false;
  Transform& camera = s.CreateObject("Camera").GetTransform();
  RunnerOptions options;
  options.name = "Player";
  options.camera = &camera;
  Player& me = BuildRunner(s, at, kIdentityQuat, options);
  round.player = &me;
  // The course's target counts its bots only. The player needs a place too: with no bots the
  // target goes from 0 to 1, and the player reaching the goal fills it.
  round.qualifiedTarget += 1;
  Autopilot& installed = Autopilot::Install(world.scenes);
  if (pilot) *pilot = &installed;
  return me;
}

TEST(DoorRushAutopilot, ThePlayersRunnerGuessesItsWayThroughBothWallsToTheGoal) {
  for (const uint64_t seed : {2u, 8u}) {
    DoorRushWorld w(0, true, 5);
    // The world's constructor seeds with 5, so both runs get the same course. Seeding again here
    // changes only what is drawn from now on, such as the autopilot's guesses.
    Random::Seed(seed);
    Player& me = AutopilotedPlayer(w.world, *w.course, Vec3(0, 0.05f, -4));
    EXPECT_TRUE(w.world.StepUntil([&] { return me.IsQualified(); }, 60 * 60)) << "seed " << seed;
    Input::Get().Reset();
  }
}

// Three rows of three blocks with ledges between them over the drop, a goal terrace, and Guess Block
// bots on the pen.
struct GuessBlockWorld {
  test::TestWorld world{1.0f / 60.0f};
  GuessBlock* course = nullptr;
  std::vector<GuessBlockAI*> bots;
  std::unique_ptr<CourseKit> kit;

  // Builds the course and runs one step, as the Door Rush world does, but takes the seed as an
  // argument so that the set-up can vary as well.
  GuessBlockWorld(int botCount, bool started, uint64_t seed = 9) {
    Random::Seed(seed);
    world.Load("GuessBlockBots", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      kit->FallPlane(-6.0f);
      kit->Block("Pen", Vec3(0, -0.5f, -4), Vec3(12, 1, 8));
      Checkpoint& start = kit->AddCheckpoint("Start", Vec3(0, 1.5f, -4), Vec3(12, 3, 8));
      course = &s.CreateObject("Round").AddComponent<GuessBlock>();
      course->startCheckpoint = &start;
      course->cinematicSpeed = 0.01f;
      course->recursive = 1;
      course->colliderScale = Vec3(3.0f, 1.0f, 3.0f);
      course->cloudParticle = CourseEffects::VanishCloud();
      for (int r = 0; r < 3; ++r) {
        // Row centres are 9 m apart, at z = 1.7, 10.7 and 19.7. The pen ends at z = 0 and the
        // first ledge runs from 3.4 to 9.0, so a row's centre is 1.7 m from the solid ground on
        // either side.
        const float z = 1.7f + 9.0f * float(r);
        PlatformGroup row;
        for (guessblock::Platform* p :
             kit->BlockRow("Row", Vec3(0, 0, z), 0.0f, {.blocks = 3, .gap = 0.2f, .nodeRadius = 0.4f}))
          row.platforms.emplace_back(p);
        course->platformGroups.push_back(row);
        kit->Block("Ledge", Vec3(0, -0.5f, z + 4.5f), Vec3(10, 1, 5.6f));
      }
      CourseGraph g(*kit);
      Waypoint& goal = g.Node("Goal", Vec3(0, 0, 28), {.radius = 2.0f});
      // The goal is the only start node and no links are added, so the way to it leads through the
      // rows and not through the graph.
      course->startWaypoints = {&goal};
      kit->Goal("Goal", Vec3(0, 0, 27), Vec3(10, 3, 2));
      for (const Ref<SceneObject>& node : kit->Layout().waypointNodes)
        course->allWaypoints.emplace_back(node->GetComponent<Waypoint>());
      for (int i = 0; i < botCount; ++i) {
        RunnerOptions options;
        options.name = "Bot" + std::to_string(i + 1);
        GuessBlockAI& bot = BuildRunnerAs<GuessBlockAI>(
            s, Vec3(-3.0f + 1.5f * float(i % 5), 0.05f, -5.0f - float(i / 5)), kIdentityQuat, options);
        bot.maxIdleTime = 0.5f;
        bots.push_back(&bot);
        course->AIPlayers.emplace_back(&bot);
      }
      course->qualifiedTarget = botCount;
    });
    if (started) course->StartRound();
    world.Step();
  }
  const std::vector<Ref<guessblock::Platform>>& Row(int r) const {
    return course->platformGroups[size_t(r)].platforms;
  }
  // Tells whether f holds for each bot, stopping at the first for which it does not. With no bots
  // it is true, so it says something only in a world that has some.
  template <class F>
  bool Everyone(F f) const {
    for (const GuessBlockAI* b : bots) {
      if (!f(*b)) return false;
    }
    return true;
  }
};

TEST(GuessBlockAI, ABlockSomebodyStoodOnIsTakenUpByEveryGuessingBotOfTheRowWithinASecond) {
  GuessBlockWorld w(6, false);
  guessblock::Platform* safe = nullptr;
  // Asks the blocks themselves which one holds, as that depends on the seed.
  for (const Ref<guessblock::Platform>& p : w.Row(0)) {
    if (p->IsSolid()) safe = p.Get();
  }
  ASSERT_NE(safe, nullptr);
  safe->isExplored = true;  // as when the player's runner lands on it
  const double at = Time::GameTime();
  ASSERT_TRUE(w.world.StepUntil(
      [&] { return w.Everyone([&](const GuessBlockAI& b) { return b.CurrentPlatform() == safe; }); }, 120));
  EXPECT_LE(Time::GameTime() - at, 1.0 + 1.0 / 60.0 + 1e-6);
}

TEST(GuessBlockAI, AVanishedBlockIsNeverDrawnAndWithAllGoneTheLastTargetStays) {
  GuessBlockWorld w(6, false);
  const std::vector<Ref<guessblock::Platform>>& row = w.Row(0);
  // Two blocks are taken away by hand, flag and object alike, with nobody having stepped on them.
  // The third is then the only one to draw, whether or not it would hold.
  for (size_t i = 0; i < 2; ++i) {
    row[i]->isDisabled = true;
    row[i]->Owner().SetActive(false);
  }
  guessblock::Platform* left = row[2].Get();
  // None is known safe, so every check draws again among the blocks still there: only one is.
  ASSERT_TRUE(w.world.StepUntil(
      [&] { return w.Everyone([&](const GuessBlockAI& b) { return b.CurrentPlatform() == left; }); }, 120));
  left->isDisabled = true;
  left->Owner().SetActive(false);
  // Two seconds are more than the one second within which a bot checks its row again, so each bot
  // meets the empty row at least once and must keep its target rather than drop to null.
  for (int i = 0; i < 120; ++i) {
    w.world.Step();
    ASSERT_TRUE(w.Everyone([&](const GuessBlockAI& b) { return b.CurrentPlatform() == left; }));
  }
}

TEST(GuessBlockAI, BotsGuessTheirWayOverEveryRowToTheGoalStartingOverAfterEachFall) {
  GuessBlockWorld w(5, true);
  // The number of falls last seen for each bot. A change marks the step in which that bot was put
  // back.
  std::vector<int> falls(w.bots.size(), 0);
  int restarts = 0;
  bool ended = false;
  for (int f = 0; f < 60 * 90 && !ended; ++f) {
    w.world.Step();
    for (size_t i = 0; i < w.bots.size(); ++i) {
      if (w.bots[i]->Falls() == falls[i]) continue;
      falls[i] = w.bots[i]->Falls();
      ++restarts;
      // Read in the same step as the fall was counted, before the bot has had time to cross a row
      // again.
      EXPECT_EQ(w.bots[i]->RowIndex(), 0) << "a fall sends it back to the first row";
      EXPECT_TRUE(w.bots[i]->CrossingRows());
    }
    ended = w.course->IsGameEnded();
  }
  ASSERT_TRUE(ended) << "not all at the goal in 90 s";
  // Without a single fall the checks in the loop would never have run, and the test would pass
  // without showing a restart.
  EXPECT_GT(restarts, 0) << "somebody guessed wrong on the way";
  for (int r = 0; r < 3; ++r) {
    for (const Ref<guessblock::Platform>& p : w.Row(r)) {
      // The two flags belong to opposite kinds of block: one that holds must not have vanished,
      // and one that does not hold must not be marked as found safe.
      EXPECT_FALSE(p->isDisabled && p->IsSolid());
      EXPECT_FALSE(p->isExplored && !p->IsSolid());
    }
  }
}

TEST(GuessBlockAutopilot, ThePlayersRunnerStartsOverAfterEachFallAndReachesTheGoal) {
  for (const uint64_t seed : {4u, 11u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The seed goes in through the constructor, so it changes the set-up of the course as well as
    // the guesses made on it.
    GuessBlockWorld w(0, true, seed);
    Autopilot* pilot = nullptr;
    Player& me = AutopilotedPlayer(w.world, *w.course, Vec3(0, 0.05f, -4), &pilot);
    // Compares the autopilot's target with the nodes of row 0. Any block of that row will do,
    // since the guess itself is random.
    auto onFirstRow = [&] {
      for (const Ref<guessblock::Platform>& p : w.Row(0)) {
        if (pilot->CurrentWaypoint() == p->waypoint.Get()) return true;
      }
      return false;
    };
    w.world.Step(2);
    EXPECT_TRUE(onFirstRow()) << "it begins with a block of the first row";
    int falls = 0;
    for (int f = 0; f < 60 * 90 && !me.IsQualified(); ++f) {
      w.world.Step();
      if (me.Falls() == falls) continue;
      falls = me.Falls();
      // The autopilot gets one more step after a fall to choose its new target before that target
      // is checked.
      w.world.Step();
      EXPECT_TRUE(onFirstRow()) << "after fall " << falls;
    }
    EXPECT_TRUE(me.IsQualified());
    // Clears what the autopilot last pressed, so that it does not carry over into the next seed or
    // the next test.
    Input::Get().Reset();
  }
}

}  // namespace
}  // namespace romp
