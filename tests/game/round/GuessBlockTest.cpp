/*
 * Checks how solid blocks and traps are laid out in rows, and how each kind behaves when a body
 * lands on it. The scene seeds the random generator, gives its rows and the number of paths to the
 * driver, and takes one step so that the layout is settled before a test looks at it. Most tests
 * then only read which columns are solid, over many seeds. The last one drops balls and follows
 * them through a trap and onto a solid block.
 */
#include "game/round/GuessBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "game/courses/CourseEffects.h"
#include "game/courses/CourseKit.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Rows of blocks over nothing and the Guess Block driver.
struct BlockScene {
  test::TestWorld world{1.0f / 50.0f};
  GuessBlock* course = nullptr;
  std::vector<std::vector<guessblock::Platform*>> rows;
  std::unique_ptr<CourseKit> kit;

  BlockScene(const std::vector<int>& widths, int recursive, uint64_t seed = 1) {
    Random::Seed(seed);
    world.Load("Blocks", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      course = &s.CreateObject("Round").AddComponent<GuessBlock>();
      // Zero or less gives no path at all, and with more than one the paths may overlap. It is set
      // while the scene loads, before the first step.
      course->recursive = recursive;
      course->colliderScale = Vec3(3.0f, 1.0f, 3.0f);
      course->cloudParticle = CourseEffects::VanishCloud();
      for (size_t r = 0; r < widths.size(); ++r) {
        rows.push_back(kit->BlockRow("Row" + std::to_string(r), Vec3(0, 0, 3.4f * float(r)), 0.0f,
                                     {.blocks = widths[r]}));
        PlatformGroup group;
        for (guessblock::Platform* p : rows.back()) group.platforms.emplace_back(p);
        course->platformGroups.push_back(group);
      }
    });
    // The layout is ready only after a step, so the constructor takes it and no test has to.
    world.Step();
  }
  // The columns of the solid blocks of a row.
  std::vector<int> SolidColumns(size_t row) const {
    std::vector<int> out;
    for (size_t c = 0; c < rows[row].size(); ++c) {
      if (rows[row][c]->IsSolid()) out.push_back(int(c));
    }
    return out;
  }
  // The ball gets no push and simply falls. The returned body lets the test follow where it goes.
  Rigidbody& Drop(const Vec3& at) {
    SceneObject& ball = world.Active().CreateObject("Ball");
    ball.GetTransform().localPosition = at;
    ball.AddComponent<SphereCollider>(0.4f);
    return ball.AddComponent<Rigidbody>();
  }
};

TEST(GuessBlock, OnePathLeavesOneSolidBlockPerRowMovingAtMostOneColumnClampedToNarrowRows) {
  // Widths that make the carried column clamp: a single block, a narrow row after a wide one.
  const std::vector<int> widths = {5, 5, 2, 1, 4, 5, 3, 5};
  std::set<int> firstColumns, steps;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BlockScene s(widths, 1, seed);
    // No row has been seen yet, so the first one is not held to a limit.
    int previous = -1;
    for (size_t r = 0; r < widths.size(); ++r) {
      const std::vector<int> solid = s.SolidColumns(r);
      ASSERT_EQ(solid.size(), 1u) << "row " << r;
      const int column = solid[0];
      if (previous >= 0) {
        // The column moves by one at most, then is clamped into the row: never further than that.
        const int lo = std::clamp(previous - 1, 0, widths[r] - 1);
        // After column 4, a row of two gives clamp(3, 0, 1) = 1 and clamp(5, 0, 1) = 1, so the
        // path must take column 1. After column 0, a row of four allows 0 or 1.
        const int hi = std::clamp(previous + 1, 0, widths[r] - 1);
        EXPECT_GE(column, lo) << "row " << r;
        EXPECT_LE(column, hi) << "row " << r;
        // Clamping can make the difference larger than one, as from column 4 to 1, so the check at
        // the end asks only that -1, 0 and 1 all turn up.
        steps.insert(column - previous);
      } else {
        firstColumns.insert(column);
      }
      previous = column;
      const guessblock::Platform& block = *s.rows[r][size_t(column)];
      EXPECT_EQ(block.boxCollider->Size(), Vec3(3.0f, 1.0f, 3.0f));
      EXPECT_EQ(block.Owner().Layer(), Layers::NameToLayer("Platform"));
    }
  }
  EXPECT_EQ(firstColumns, (std::set<int>{0, 1, 2, 3, 4}))
      << "every column of the first row can carry the path";
  EXPECT_TRUE(steps.count(-1) && steps.count(0) && steps.count(1));
}

TEST(GuessBlock, NoPathsLeaveEveryBlockATrap) {
  for (const int recursive : {0, -3}) {
    BlockScene s({5, 4, 5}, recursive);
    for (size_t r = 0; r < s.rows.size(); ++r) {
      EXPECT_TRUE(s.SolidColumns(r).empty()) << "recursive " << recursive << ", row " << r;
      // A trap's collider is a trigger: it notices a body but does not hold it up.
      for (const guessblock::Platform* p : s.rows[r]) EXPECT_TRUE(p->boxCollider->IsTrigger());
    }
  }
}

TEST(GuessBlock, SeveralPathsMayShareBlocksAndEveryRowHasOneToThatManySolid) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    BlockScene s({5, 5, 5, 5}, 3, seed);
    for (size_t r = 0; r < s.rows.size(); ++r) {
      // Three paths can meet in one column or use three different ones, so the number of solid
      // blocks lies between 1 and 3.
      const size_t solid = s.SolidColumns(r).size();
      EXPECT_GE(solid, 1u);
      EXPECT_LE(solid, 3u);
    }
  }
}

TEST(GuessBlock, ATrapVanishesInACloudUnderWhateverStepsInAndASolidBlockHoldsAndIsExplored) {
  BlockScene s({5}, 1);
  guessblock::Platform* solid = nullptr;
  guessblock::Platform* trap = nullptr;
  // Sorts the row by kind and keeps the last block of each. One path through five blocks leaves
  // one solid block and four traps.
  for (guessblock::Platform* p : s.rows[0]) (p->IsSolid() ? solid : trap) = p;
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(trap, nullptr);

  Rigidbody& onTrap = s.Drop(trap->GetTransform().Position() + Vec3(0, 2, 0));
  ASSERT_TRUE(s.world.StepUntil([&] { return trap->isDisabled; }, 100));
  EXPECT_FALSE(trap->Owner().ActiveSelf()) << "hidden";
  EXPECT_FALSE(trap->isExplored);
  const SceneObject* cloud = s.world.Active().Find("Cloud");
  ASSERT_NE(cloud, nullptr);
  EXPECT_LT(glm::distance(cloud->GetTransform().Position(), trap->GetTransform().Position()), 1e-4f);
  s.world.Step(50);
  // There is no floor under the blocks, so a ball that is not held keeps falling.
  EXPECT_LT(onTrap.Position().y, -3.0f) << "it fell through";

  Rigidbody& onSolid = s.Drop(solid->GetTransform().Position() + Vec3(0, 2, 0));
  ASSERT_TRUE(s.world.StepUntil([&] { return solid->isExplored; }, 100));
  s.world.Step(50);
  EXPECT_FALSE(solid->isDisabled);
  EXPECT_TRUE(solid->Owner().ActiveSelf());
  // The collider is 1 high, so its top is 0.5 above the block's centre, and the ball's radius adds
  // 0.4. The ball's centre therefore comes to rest 0.9 above that of the block.
  EXPECT_NEAR(onSolid.Position().y, solid->GetTransform().Position().y + 0.5f + 0.4f, 0.05f)
      << "resting on top";
}

}  // namespace
}  // namespace romp
