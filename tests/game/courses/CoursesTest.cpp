// Every course of the level catalogue: its layout checked by the game's course checks on the course kit's
// records (respawns out of harm's way, a waypoint graph that always leads to the goal, ground that is
// held up), and bot-only rounds played to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/JumpTrigger.h"
#include "game/courses/CourseCatalogue.h"
#include "game/courses/CourseCheck.h"
#include "game/courses/CourseFileCheck.h"
#include "game/courses/CourseKit.h"
#include "game/courses/CourseRun.h"
#include "game/menu/SessionObjects.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "support/Catalogue.h"

namespace romp {
namespace {

using test::FieldOf;

// The layout checks are the game's own (the course checks), run on every course as the game builds it,
// with what its file waives; the tests here add what only the built round shows.
std::string Lines(const std::vector<CourseFinding>& findings) {
  std::string lines;
  for (const CourseFinding& f : findings) lines += "\n  " + f.Line();
  return lines;
}

// The layout checks only read the scene, so one build of a course serves them all: a course is built
// again only when a check of another course ran in between. The course is checked before the first
// frame: the checks need nothing stepped.
class CourseLayoutTest : public ::testing::TestWithParam<LevelInfo> {
 protected:
  struct Built {
    test::CourseRunner runner;
    std::string scene;
    CourseLayout* layout = nullptr;
    Minigame* round = nullptr;
    std::vector<CourseFinding> findings;
  };

  static void TearDownTestSuite() { built_.reset(); }

  void SetUp() override {
    const std::string& scene = GetParam().sceneName;
    if (!built_ || built_->scene != scene) {
      built_.reset();  // the old runner lets go of the stores before the new one sets its own
      built_ = std::make_unique<Built>();
      built_->scene = scene;
      built_->runner.world.scenes.LoadScene(scene);
      const Scene& active = built_->runner.world.Active();
      if (active.Name() == scene) {
        for (SceneObject* o : active.RootObjects()) {
          if (!built_->layout) built_->layout = o->GetComponent<CourseLayout>();
        }
        built_->round = Minigame::Instance.Get();
      }
      if (built_->layout && built_->round) built_->findings = CheckCourse(*built_->layout, Rules(*built_->round));
      built_->runner.world.Step();  // the round under way, its jump triggers on the jump volumes
    }
    ASSERT_EQ(built_->runner.world.Active().Name(), scene);
    layout = built_->layout;
    round = built_->round;
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(round, nullptr);
  }

  // What the course's file and round kind ask of it, with the field and the flight of the round as built.
  CourseCheckRules Rules(const Minigame& r) const {
    CourseCheckRules rules = CheckRulesFor(Doc(), GetParam().sceneName);
    rules.runners = FieldOf(GetParam().type).runners;
    if (r.startCinematicCameraPoint && r.endCinematicCameraPoint) {
      rules.flight = CourseFlight{r.startCinematicCameraPoint->Position(), r.startCinematicCameraPoint->Rotation(),
                                  r.endCinematicCameraPoint->Position(), r.endCinematicCameraPoint->Rotation(),
                                  1.0f / r.cinematicSpeed};
    }
    return rules;
  }

  const CourseDoc& Doc() const {
    static const CourseDoc kNone;
    for (const CatalogueCourse& c : ShippedCourses()) {
      if (c.doc.id == GetParam().sceneName) return c.doc;
    }
    ADD_FAILURE() << "no course file has the id " << GetParam().sceneName;
    return kNone;
  }

  // The course's findings whose code is one of codes.
  std::vector<CourseFinding> Findings(const std::vector<std::string_view>& codes) const {
    std::vector<CourseFinding> out;
    for (const CourseFinding& f : built_->findings) {
      if (std::find(codes.begin(), codes.end(), f.code) != codes.end()) out.push_back(f);
    }
    return out;
  }

  const std::vector<CourseFinding>& AllFindings() const { return built_->findings; }

  bool Waived(std::string_view code) const {
    const std::vector<std::string>& waives = Doc().waives;
    return std::find(waives.begin(), waives.end(), code) != waives.end();
  }

  CourseLayout* layout = nullptr;
  Minigame* round = nullptr;

 private:
  static inline std::unique_ptr<Built> built_;
};

namespace Code = CourseCheckCode;

// The codes each test below answers for.
const std::vector<std::string_view> kRoundCodes = {
    Code::kNoStartGrid, Code::kFewStartSpots, Code::kSpotOffGround,   Code::kNoGoal,       Code::kFewPedestals,
    Code::kFlightStart, Code::kFlightEnd,     Code::kFlightLooksBack, Code::kFlightLength, Code::kNoJumpVolume};
const std::vector<std::string_view> kGridCodes = {Code::kEdgeBehindGrid};
const std::vector<std::string_view> kRespawnCodes = {Code::kNoCheckpoint,      Code::kFewCheckpoints,
                                                     Code::kRespawnInHazard,   Code::kRespawnFacesWall,
                                                     Code::kRespawnFacesEdge,  Code::kRespawnNearFallPlane};
const std::vector<std::string_view> kGraphCodes = {Code::kGoalUnreachable, Code::kWaypointOffGround,
                                                   Code::kWaypointInHazard, Code::kWaypointRadius, Code::kWideGap,
                                                   Code::kNoFork};
const std::vector<std::string_view> kGroundCodes = {Code::kOverNothing};

TEST_P(CourseLayoutTest, IsARoundOfItsStageWithARunnerOnEverySpotAndAPedestalEach) {
  const test::StageField field = FieldOf(GetParam().type);
  EXPECT_EQ(round->RunnerCount(), field.runners);
  EXPECT_EQ(round->qualifiedTarget, field.qualifiers);
  EXPECT_EQ(layout->startSpots.size(), size_t(field.runners));
  ASSERT_TRUE(round->startCinematicCameraPoint && round->endCinematicCameraPoint);

  // The grid stands on ground, a pedestal each; the flight starts high over the goal, ends low behind
  // the grid, and both its ends look up the course.
  const std::vector<CourseFinding> found = Findings(kRoundCodes);
  EXPECT_TRUE(found.empty()) << Lines(found);

  // Every jump volume makes bots jump.
  for (const Ref<SceneObject>& v : layout->jumpVolumes) EXPECT_NE(v->GetComponent<JumpTrigger>(), nullptr);
}

// Through the count the player looks round from the grid: the camera behind the runner (about 4 m
// back at its lowest) must have ground under it, or looking up drops it below the edge of the start,
// whose side then hides the runner.
TEST_P(CourseLayoutTest, TheCameraBehindEveryStartSpotHasGroundUnderIt) {
  if (Waived(Code::kEdgeBehindGrid)) GTEST_SKIP() << "its grid meets the edge";
  const std::vector<CourseFinding> found = Findings(kGridCodes);
  EXPECT_TRUE(found.empty()) << Lines(found);
}

// A runner put back at a checkpoint must not come back into harm's way, face a wall, or (with a jump
// still pending from its fall) hop straight off the edge again.
TEST_P(CourseLayoutTest, NoRespawnIsInAHazardsReachOrFacesAWallOrAnEdge) {
  const std::vector<CourseFinding> found = Findings(kRespawnCodes);
  EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST_P(CourseLayoutTest, EveryWaypointLeadsToTheGoalOverGroundAndOutOfHazardsReach) {
  ASSERT_EQ(round->allWaypoints.size(), layout->waypointNodes.size()) << "every node is searched after a knock-down";
  ASSERT_FALSE(round->startWaypoints.empty());
  const std::vector<CourseFinding> found = Findings(kGraphCodes);
  EXPECT_TRUE(found.empty()) << Lines(found);
}

// Islands float by design; every other piece of ground on the way rests on or spans between ground, and
// every respawn stands on some.
TEST_P(CourseLayoutTest, NoGroundOnTheWayStandsOverNothing) {
  const std::vector<CourseFinding> found = Findings(kGroundCodes);
  EXPECT_TRUE(found.empty()) << Lines(found);
}

// Whatever the game's checks find on a course that no test above names (a check added later) is a
// fault too.
TEST_P(CourseLayoutTest, TheCourseChecksFindNothingElse) {
  std::vector<CourseFinding> others;
  for (const CourseFinding& f : AllFindings()) {
    bool answered = false;
    for (const auto* codes : {&kRoundCodes, &kGridCodes, &kRespawnCodes, &kGraphCodes, &kGroundCodes})
      answered = answered || std::find(codes->begin(), codes->end(), f.code) != codes->end();
    if (!answered) others.push_back(f);
  }
  EXPECT_TRUE(others.empty()) << Lines(others);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CourseLayoutTest, ::testing::ValuesIn(test::CatalogueCourses()),
                         test::CourseTestName);

// A bot-only round with the player standing still: it is over, the ceremony included, within two
// minutes of game time from the first frame; bots reach the goal at different times, some are knocked
// down or fall on the way, and none stops getting closer to its target for 10 s.
struct Round {
  LevelInfo course;
  uint64_t seed;
};
void PrintTo(const Round& r, std::ostream* os) {
  *os << r.course.sceneName << " seed " << r.seed;
}

// Every course plays two seeds; where other seeds once showed a fault on a course, it keeps them.
std::vector<Round> CatalogueRounds() {
  const std::map<std::string, std::vector<uint64_t>> kSeeds = {{"CloverCrossing", {5, 6}},
                                                               {"WobbleIsles", {7, 8}}};
  std::vector<Round> rounds;
  for (const LevelInfo& course : test::CatalogueCourses()) {
    const auto kept = kSeeds.find(course.sceneName);
    for (uint64_t seed : kept != kSeeds.end() ? kept->second : std::vector<uint64_t>{3, 17})
      rounds.push_back({course, seed});
  }
  return rounds;
}

class CourseRoundTest : public ::testing::TestWithParam<Round> {};

TEST_P(CourseRoundTest, BotsFinishInTimeWithASpreadAndNoneGetsStuck) {
  const Round& r = GetParam();
  const test::StageField field = FieldOf(r.course.type);
  test::CourseRunner runner;
  const test::CourseRun run = runner.Play(r.course.sceneName, r.seed, 120.0, true);
  ASSERT_EQ(int(run.bots.size()) + 1, field.runners);
  ASSERT_TRUE(run.ended) << "the target was not reached in " << run.raceTime << " s of racing";
  ASSERT_GT(run.requestTime, 0.0) << "the ceremony never asked for the next level";
  EXPECT_LE(run.requestTime, 120.0) << "from the first frame to the ceremony's request";
  // Bots only: the player did not qualify, so the tournament ends.
  EXPECT_EQ(run.next, LevelInfo::Type::Menu);
  const std::vector<double> finishes = run.Finishes();
  ASSERT_EQ(finishes.size(), size_t(field.qualifiers));
  if (finishes.size() > 1) {
    EXPECT_GE(finishes.back() - finishes.front(), 3.0) << "a spread of times";
  }
  EXPECT_GT(run.Falls() + run.KnockDowns(), 0);
  const test::BotTrace& worst = run.WorstStall();
  EXPECT_LT(worst.longestStall, 10.0)
      << worst.name << " stopped getting closer to " << worst.stallTarget << " at (" << worst.stallAt.x
      << ", " << worst.stallAt.y << ", " << worst.stallAt.z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, CourseRoundTest, ::testing::ValuesIn(CatalogueRounds()), [](const auto& info) {
      return test::CourseTestName({info.param.course, info.index}) + "Seed" + std::to_string(info.param.seed);
    });

// The other way round: a course the game registers is in the catalogue, once, at the stage whose field
// its round is built for; and the catalogue names only scenes the game has.
TEST(Catalogue, OffersEveryRegisteredCourseOnceAtTheStageItsRoundIsBuiltFor) {
  const std::vector<LevelInfo> catalogue = LevelCatalogue();
  test::CourseRunner runner;
  const std::vector<std::string> registered = runner.world.scenes.SceneNames();
  for (const LevelInfo& level : catalogue) {
    EXPECT_EQ(std::count(registered.begin(), registered.end(), level.sceneName), 1) << level.sceneName;
  }
  std::set<LevelInfo::Type> stagesOffered;
  for (const std::string& name : registered) {
    SCOPED_TRACE(name);
    runner.world.scenes.LoadScene(name);
    runner.world.Step();
    const Minigame* round = Minigame::Instance.Get();
    if (!round || !runner.world.Active().FindFirst<CourseLayout>()) continue;
    std::vector<LevelInfo::Type> fits;
    for (LevelInfo::Type stage : test::Stages()) {
      const test::StageField field = FieldOf(stage);
      if (field.runners == round->RunnerCount() && field.qualifiers == round->qualifiedTarget)
        fits.push_back(stage);
    }
    if (fits.empty()) continue;  // a check scene's round, of no stage
    ASSERT_EQ(fits.size(), 1u);
    std::vector<LevelInfo::Type> offered;
    for (const LevelInfo& level : catalogue) {
      if (level.sceneName == name) offered.push_back(level.type);
    }
    EXPECT_EQ(offered, fits) << "its round has " << round->RunnerCount() << " runners, "
                             << round->qualifiedTarget << " go on";
    stagesOffered.insert(fits.front());
  }
  EXPECT_EQ(stagesOffered.size(), test::Stages().size()) << "a tournament draws a course for each stage";
}

// The tests' stage numbers agree with the ceremony: the runners who go on from a stage are the field of
// the stage it sends them to, and one left is the winner.
TEST(Catalogue, EachStagesQualifiersAreTheFieldOfTheStageTheCeremonySendsThemTo) {
  for (LevelInfo::Type stage : test::Stages()) {
    const int qualifiers = FieldOf(stage).qualifiers;
    const LevelInfo::Type next = PlayerFilter::NextLevelFor(qualifiers, true);
    SCOPED_TRACE(std::to_string(int(stage)) + " sends " + std::to_string(qualifiers) + " to " +
                 std::to_string(int(next)));
    if (qualifiers == 1) {
      EXPECT_EQ(next, LevelInfo::Type::Menu);
    } else {
      ASSERT_NE(next, LevelInfo::Type::Menu);
      EXPECT_EQ(FieldOf(next).runners, qualifiers);
    }
  }
}

}  // namespace
}  // namespace romp
