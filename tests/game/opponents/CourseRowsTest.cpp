// The special bots read their course's rows through DoorRows and BlockRows, whoever fills them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/opponents/BlockRows.h"
#include "game/opponents/DoorRows.h"
#include "game/opponents/DoorRushAI.h"
#include "game/opponents/GuessBlockAI.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Rows held by a plain component instead of a round driver.
class HeldDoorRows : public Behaviour, public DoorRows {
 public:
  // The bots look the rows up through this static instance, so a component that sets it is enough
  // to stand in for a course.
  void OnCreate() override { Instance = this; }
};
class HeldBlockRows : public Behaviour, public BlockRows {
 public:
  void OnCreate() override { Instance = this; }
};

// One row of three doorways or three blocks ahead of one bot, with or without anyone holding the rows.
template <class Bot>
struct RowWorld {
  test::TestWorld world{1.0f / 60.0f};
  std::unique_ptr<CourseKit> kit;
  Bot* bot = nullptr;
  std::vector<Doorway*> doorways;
  std::vector<guessblock::Platform*> blocks;

  explicit RowWorld(bool held) {
    Random::Seed(11);
    // Both are cleared before loading, or rows held in an earlier world could reach the case where
    // nobody holds any.
    DoorRows::Instance.Reset();
    BlockRows::Instance.Reset();
    world.Load("Rows", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      kit->Block("Floor", Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
      // The bot's type picks the course at compile time: doorways for DoorRushAI, blocks for the
      // other bot. Only the matching branch is compiled for each.
      if constexpr (std::is_same_v<Bot, DoorRushAI>) {
        doorways = kit->DoorRow("Wall", Vec3(0, 0, 8), 0.0f, {.doorways = 3});
        // The row is built either way. When it is not held, the doorways stand in the scene but no
        // bot can learn of them through DoorRows.
        if (held) {
          DoorWayGroup row;
          for (Doorway* d : doorways) row.doorways.emplace_back(d);
          s.CreateObject("Rows").AddComponent<HeldDoorRows>().doorWayGroups = {row};
        }
      } else {
        blocks = kit->BlockRow("Row", Vec3(0, 0, 8), 0.0f, {.blocks = 3});
        if (held) {
          PlatformGroup row;
          for (guessblock::Platform* b : blocks) row.platforms.emplace_back(b);
          s.CreateObject("Rows").AddComponent<HeldBlockRows>().platformGroups = {row};
        }
      }
      RunnerOptions options;
      options.name = "Bot";
      bot = &BuildRunnerAs<Bot>(s, Vec3(0, 0.05f, -4), kIdentityQuat, options);
    });
    // The tests read the bot's first draw straight after construction, so one step is run here.
    world.Step();
  }
};

TEST(DoorRows, ADoorRushBotDrawsItsDoorwayFromTheHeldRowAndTakesUpOneBrokenOpen) {
  RowWorld<DoorRushAI> w(true);
  ASSERT_TRUE(w.bot->CrossingRows());
  Doorway* drawn = w.bot->CurrentDoorway();
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(std::find(w.doorways.begin(), w.doorways.end(), drawn), w.doorways.end());
  // Picks a doorway the bot is not heading for, whichever it drew: the second if it drew the
  // first, otherwise the first. The switch checked below therefore has to be a real change.
  Doorway* other = drawn == w.doorways[0] ? w.doorways[1] : w.doorways[0];
  other->BurstOpen();
  // 120 steps are two seconds of game time.
  EXPECT_TRUE(w.world.StepUntil([&] { return w.bot->CurrentDoorway() == other; }, 120));
}

TEST(BlockRows, AGuessBlockBotDrawsItsBlockFromTheHeldRowAndTakesUpOneFoundSafe) {
  RowWorld<GuessBlockAI> w(true);
  ASSERT_TRUE(w.bot->CrossingRows());
  guessblock::Platform* drawn = w.bot->CurrentPlatform();
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(std::find(w.blocks.begin(), w.blocks.end(), drawn), w.blocks.end());
  guessblock::Platform* other = drawn == w.blocks[0] ? w.blocks[1] : w.blocks[0];
  // The flag is set directly, with nobody standing on the block, so the bot can only have learned
  // of it from the shared row.
  other->isExplored = true;
  EXPECT_TRUE(w.world.StepUntil([&] { return w.bot->CurrentPlatform() == other; }, 120));
}

TEST(CourseRows, WithNobodyHoldingTheRowsASpecialBotCrossesNoRowsAndDrawsNothing) {
  {
    // The inner scope ends the doors' world before the blocks' world is built, so the two are not
    // alive together.
    RowWorld<DoorRushAI> doors(false);
    // Half a second of steps, so that a late draw would be caught as well as one made at the
    // start.
    doors.world.Step(30);
    EXPECT_FALSE(doors.bot->CrossingRows());
    EXPECT_EQ(doors.bot->CurrentDoorway(), nullptr);
  }
  RowWorld<GuessBlockAI> blocks(false);
  blocks.world.Step(30);
  EXPECT_FALSE(blocks.bot->CrossingRows());
  EXPECT_EQ(blocks.bot->CurrentPlatform(), nullptr);
}

}  // namespace
}  // namespace romp
