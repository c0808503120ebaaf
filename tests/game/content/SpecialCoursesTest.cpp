// Door Rush, Guess Block and Cannon Causeway played headless by their bots: every round reaches its
// target well inside three minutes of racing, and no bot stops getting closer to where it is heading.
#include <gtest/gtest.h>

#include <string>

#include "game/content/CourseRun.h"
#include "game/content/SessionObjects.h"
#include "game/core/LevelInfo.h"

namespace romp {
namespace {

struct CourseCase {
  const char* scene;
  int runners;
  int target;
};

class SpecialCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(SpecialCourse, BotsReachTheTargetWithinThreeMinutesAndNoneGetsStuck) {
  const CourseCase c = GetParam();
  for (const uint64_t seed : {3u, 17u}) {
    SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(seed));
    test::CourseRunner runner;
    const test::CourseRun run = runner.Play(c.scene, seed, 180.0);
    ASSERT_EQ(int(run.bots.size()) + 1, c.runners);
    EXPECT_TRUE(run.ended) << "target not reached in " << run.raceTime << " s";
    EXPECT_EQ(int(run.Finishes().size()), c.target);
    const test::BotTrace& stall = run.WorstStall();
    EXPECT_LT(stall.longestStall, 10.0)
        << stall.name << " made no way towards " << stall.stallTarget << " at (" << stall.stallAt.x << ", "
        << stall.stallAt.y << ", " << stall.stallAt.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, SpecialCourse,
                         ::testing::Values(CourseCase{"DoorRush", 32, 16}, CourseCase{"GuessBlock", 16, 8},
                                           CourseCase{"CannonCauseway", 8, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(SpecialCourses, TheCatalogueOffersEachAtItsStage) {
  struct Entry {
    const char* scene;
    LevelInfo::Type type;
  };
  const auto catalogue = LevelCatalogue();
  for (const Entry& e :
       {Entry{"DoorRush", LevelInfo::Type::Beginning}, Entry{"GuessBlock", LevelInfo::Type::Middle},
        Entry{"CannonCauseway", LevelInfo::Type::End}}) {
    int found = 0;
    for (const LevelInfo& level : catalogue) {
      if (level.sceneName != e.scene) continue;
      ++found;
      EXPECT_EQ(level.type, e.type) << e.scene;
    }
    EXPECT_EQ(found, 1) << e.scene;
  }
}

}  // namespace
}  // namespace romp
