// Every course of the level catalogue: its layout checked through the course kit's records (respawns out
// of harm's way, a waypoint graph that always leads to the goal), and bot-only rounds played to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/JumpTrigger.h"
#include "game/art/CharacterBody.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseKit.h"
#include "game/courses/CourseRun.h"
#include "game/menu/SessionObjects.h"
#include "game/obstacles/Obstacle.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "support/Catalogue.h"

namespace romp {
namespace {

using test::FieldOf;

// What every course meets unless its own design sets it aside below: a new course meets them all.
enum class Layout {
  FlightOpensLookingUpTheCourse,
  JumpVolumes,
  GroundBehindTheGrid,
  FourCheckpoints,
  NodesOverGround,
  ForkedGraph,
};
bool SetAside(const std::string& scene, Layout check) {
  using L = Layout;
  static const std::map<std::string, std::set<Layout>> kSetAside = {
      // Its bots pick their doors by their own rules and there is nothing to jump; the flight opens
      // beyond the goal looking back down the course; behind the rear rows of the grid is the edge.
      {"DoorRush", {L::FlightOpensLookingUpTheCourse, L::JumpVolumes, L::GroundBehindTheGrid}},
      // As Door Rush; besides, a fall from the blocks goes back to the one checkpoint, at the pen, and the
      // block nodes stand over the drop on blocks that may vanish.
      {"GuessBlock",
       {L::FlightOpensLookingUpTheCourse, L::JumpVolumes, L::GroundBehindTheGrid, L::FourCheckpoints,
        L::NodesOverGround}},
      // Nothing to jump, the flight and the grid as in Door Rush; its one choice is the tile field or the
      // bridge round it.
      {"CannonCauseway",
       {L::FlightOpensLookingUpTheCourse, L::JumpVolumes, L::GroundBehindTheGrid, L::ForkedGraph}},
  };
  const auto found = kSetAside.find(scene);
  return found != kSetAside.end() && found->second.count(check) > 0;
}

constexpr float kBodyRadius = CharacterBody::kColliderRadius;
constexpr float kBodyHeight = CharacterBody::kColliderHeight;

// The course's solid ground below a point (triggers and runners left out), within depth metres.
bool GroundBelow(const Vec3& point, float depth) {
  return Physics::Raycast(point + kWorldUp * 0.5f, -kWorldUp, depth + 0.5f, CharacterGroundMask(),
                          Physics::TriggerQuery::Ignore);
}

bool KnocksDown(const HazardReach& hazard) {
  const Obstacle* o = hazard.object ? hazard.object->GetComponent<Obstacle>() : nullptr;
  return o && (o->canKnockDown || o->bounce);
}

bool InGoal(const CourseLayout& layout, const Vec3& point, float margin) {
  for (const Ref<GoalTrigger>& goal : layout.goals) {
    const BoxCollider* box = goal ? goal->Owner().GetComponent<BoxCollider>() : nullptr;
    if (!box) continue;
    const Vec3 local = goal->GetTransform().InverseTransformPoint(point);
    const Vec3 half = 0.5f * box->Size() + Vec3(margin);
    if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z)
      return true;
  }
  return false;
}

// The layout checks only read the scene, so one build of a course serves them all: a course is built
// again only when a check of another course ran in between.
class CourseLayoutTest : public ::testing::TestWithParam<LevelInfo> {
 protected:
  struct Built {
    test::CourseRunner runner;
    std::string scene;
    CourseLayout* layout = nullptr;
    Minigame* round = nullptr;
  };

  static void TearDownTestSuite() { built_.reset(); }

  void SetUp() override {
    const std::string& scene = GetParam().sceneName;
    if (!built_ || built_->scene != scene) {
      built_.reset();  // the old runner lets go of the stores before the new one sets its own
      built_ = std::make_unique<Built>();
      built_->scene = scene;
      built_->runner.world.scenes.LoadScene(scene);
      built_->runner.world.Step();  // colliders in the physics world, and the round under way
      const Scene& active = built_->runner.world.Active();
      if (active.Name() == scene) {
        for (SceneObject* o : active.RootObjects()) {
          if (!built_->layout) built_->layout = o->GetComponent<CourseLayout>();
        }
        built_->round = Minigame::Instance.Get();
      }
    }
    ASSERT_EQ(built_->runner.world.Active().Name(), scene);
    layout = built_->layout;
    round = built_->round;
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(round, nullptr);
  }

  CourseLayout* layout = nullptr;
  Minigame* round = nullptr;

 private:
  static inline std::unique_ptr<Built> built_;
};

TEST_P(CourseLayoutTest, IsARoundOfItsStageWithARunnerOnEverySpotAndAPedestalEach) {
  const test::StageField field = FieldOf(GetParam().type);
  EXPECT_EQ(round->RunnerCount(), field.runners);
  EXPECT_EQ(round->qualifiedTarget, field.qualifiers);
  EXPECT_EQ(layout->startSpots.size(), size_t(field.runners));

  // The grid stands on ground, everyone facing the course.
  for (const Vec3& spot : layout->startSpots) EXPECT_TRUE(GroundBelow(spot, 0.5f)) << spot.x << " " << spot.z;

  // The flight starts high over the goal and ends low behind the grid.
  ASSERT_TRUE(round->startCinematicCameraPoint && round->endCinematicCameraPoint);
  ASSERT_FALSE(layout->goals.empty());
  const Vec3 goal = layout->goals.front()->GetTransform().Position();
  const Vec3 from = round->startCinematicCameraPoint->Position(),
             to = round->endCinematicCameraPoint->Position();
  EXPECT_GT(from.y, goal.y + 15.0f);
  EXPECT_LT(glm::distance(Vec3(from.x, 0, from.z), Vec3(goal.x, 0, goal.z)), 40.0f);
  const Vec3 forward = layout->startRotation * kWorldForward;
  for (const Vec3& spot : layout->startSpots)
    EXPECT_LT(glm::dot(to - spot, forward), 0.0f) << "behind the grid";
  // Both ends of the flight look up the course, so that the turn between them never swings the view
  // out over the void.
  if (!SetAside(GetParam().sceneName, Layout::FlightOpensLookingUpTheCourse)) {
    EXPECT_GT(glm::dot(round->startCinematicCameraPoint->Rotation() * kWorldForward, forward), 0.2f);
  }
  EXPECT_GT(glm::dot(round->endCinematicCameraPoint->Rotation() * kWorldForward, forward), 0.7f);
  EXPECT_GE(1.0f / round->cinematicSpeed, 4.0f);
  EXPECT_LE(1.0f / round->cinematicSpeed, 6.0f);

  // Every jump volume makes bots jump.
  if (!SetAside(GetParam().sceneName, Layout::JumpVolumes)) {
    EXPECT_FALSE(layout->jumpVolumes.empty());
  }
  for (const Ref<SceneObject>& v : layout->jumpVolumes) EXPECT_NE(v->GetComponent<JumpTrigger>(), nullptr);
}

// Through the count the player looks round from the grid: the camera behind the runner (about 4 m
// back at its lowest) must have ground under it, or looking up drops it below the edge of the start,
// whose side then hides the runner.
TEST_P(CourseLayoutTest, TheCameraBehindEveryStartSpotHasGroundUnderIt) {
  if (SetAside(GetParam().sceneName, Layout::GroundBehindTheGrid)) GTEST_SKIP() << "its grid meets the edge";
  const Vec3 back = layout->startRotation * -kWorldForward;
  for (const Vec3& spot : layout->startSpots) {
    for (float behind : {2.0f, 4.0f}) {
      EXPECT_TRUE(GroundBelow(spot + back * behind, 0.5f))
          << spot.x << " " << spot.z << ", " << behind << " m";
    }
  }
}

// A runner put back at a checkpoint must not come back into harm's way, face a wall, or (with a jump
// still pending from its fall) hop straight off the edge again.
TEST_P(CourseLayoutTest, NoRespawnIsInAHazardsReachOrFacesAWallOrAnEdge) {
  ASSERT_GE(layout->checkpoints.size(), SetAside(GetParam().sceneName, Layout::FourCheckpoints) ? 1u : 4u);
  for (const CourseCheckpoint& c : layout->checkpoints) {
    const std::string name = c.checkpoint ? c.checkpoint->Owner().name : "?";
    const Vec3 feet = c.respawnPosition;
    for (const HazardReach& h : layout->hazards) {
      EXPECT_FALSE(h.Touches(feet, kBodyRadius + 0.5f, kBodyHeight))
          << name << " is in the reach of " << h.name;
    }
    EXPECT_TRUE(GroundBelow(feet, 0.5f)) << name << " has no ground under it";
    const Vec3 forward = c.respawnRotation * kWorldForward;
    EXPECT_FALSE(Physics::Raycast(feet + kWorldUp * 0.5f, forward, 3.0f, CharacterGroundMask(),
                                  Physics::TriggerQuery::Ignore))
        << name << " faces a wall";
    // A jump at full speed carries a runner about 4.7 m.
    for (float ahead : {2.0f, 4.0f, 5.0f}) {
      EXPECT_TRUE(GroundBelow(feet + forward * ahead, 1.0f)) << name << ": no ground " << ahead << " m ahead";
    }
    EXPECT_GT(feet.y, layout->fallPlane + 5.0f) << name;
  }
}

TEST_P(CourseLayoutTest, EveryWaypointLeadsToTheGoalOverGroundAndOutOfHazardsReach) {
  std::vector<const Waypoint*> all;
  for (const Ref<Waypoint>& w : round->allWaypoints) all.push_back(w.Get());
  ASSERT_EQ(all.size(), layout->waypointNodes.size()) << "every node is searched after a knock-down";
  ASSERT_FALSE(round->startWaypoints.empty());

  // Which nodes reach an end node in the goal: walk back from those ends.
  std::map<const Waypoint*, std::vector<const Waypoint*>> predecessors;
  std::vector<const Waypoint*> reached;
  for (const Waypoint* w : all) {
    for (const Waypoint* next : w->LiveSuccessors()) predecessors[next].push_back(w);
    if (w->nextWaypoints.empty()) {
      EXPECT_TRUE(InGoal(*layout, w->Position(), 0.5f))
          << w->Owner().name << " is a dead end outside the goal";
      reached.push_back(w);
    }
  }
  std::set<const Waypoint*> leads(reached.begin(), reached.end());
  while (!reached.empty()) {
    const Waypoint* w = reached.back();
    reached.pop_back();
    for (const Waypoint* p : predecessors[w]) {
      if (leads.insert(p).second) reached.push_back(p);
    }
  }

  int forks = 0;
  for (const Waypoint* w : all) {
    const std::string& name = w->Owner().name;
    EXPECT_TRUE(leads.count(w)) << name << " never reaches the goal";
    EXPECT_GT(w->radius, 0.0f) << name;
    if (!SetAside(GetParam().sceneName, Layout::NodesOverGround)) {
      EXPECT_TRUE(GroundBelow(w->Position(), 1.5f)) << name << " is over the void";
    }
    for (const HazardReach& h : layout->hazards) {
      // A bot that gets up goes to the nearest node: one inside a hazard's reach would call it back in.
      if (KnocksDown(h)) {
        EXPECT_FALSE(h.Touches(w->Position(), kBodyRadius, kBodyHeight)) << name << " in " << h.name;
      }
    }
    const std::vector<Waypoint*> next = w->LiveSuccessors();
    if (std::set<Waypoint*>(next.begin(), next.end()).size() >= 2) ++forks;
  }
  if (!SetAside(GetParam().sceneName, Layout::ForkedGraph)) {
    EXPECT_GE(forks, 2) << "a course offers its bots choices";
  }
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
