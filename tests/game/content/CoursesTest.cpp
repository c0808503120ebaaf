// The three race courses: their layout checked through the course kit's records (respawns out of harm's
// way, a waypoint graph that always leads to the goal), and bot-only rounds played to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
#include "game/content/CharacterBody.h"
#include "game/content/CharacterPrefab.h"
#include "game/content/CourseKit.h"
#include "game/content/CourseRun.h"
#include "game/content/SessionObjects.h"
#include "game/obstacles/Obstacle.h"
#include "game/round/Minigame.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

struct Course {
  const char* scene;
  LevelInfo::Type type;
  int runners;
  int qualified;

  Course(const char* scene, LevelInfo::Type type)
      : scene(scene),
        type(type),
        runners(Tournament::Rule(type).runners),
        qualified(Tournament::Rule(type).qualifiers) {}
};
void PrintTo(const Course& c, std::ostream* os) {
  *os << c.scene;
}

const Course kCourses[] = {
    {"BumbleMeadow", LevelInfo::Type::Beginning},
    {"CloverCrossing", LevelInfo::Type::Beginning},
    {"WobbleIsles", LevelInfo::Type::Middle},
    {"WhirlSummit", LevelInfo::Type::End},
};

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

class CourseLayoutTest : public ::testing::TestWithParam<Course> {
 protected:
  void SetUp() override {
    runner.world.scenes.LoadScene(GetParam().scene);
    runner.world.Step();  // colliders in the physics world, and the round under way
    const Scene& scene = runner.world.Active();
    ASSERT_EQ(scene.Name(), GetParam().scene);
    for (SceneObject* o : scene.RootObjects()) {
      if (!layout) layout = o->GetComponent<CourseLayout>();
    }
    ASSERT_NE(layout, nullptr);
    round = Minigame::Instance.Get();
    ASSERT_NE(round, nullptr);
  }

  test::CourseRunner runner;
  CourseLayout* layout = nullptr;
  Minigame* round = nullptr;
};

TEST_P(CourseLayoutTest, IsARoundOfItsStageWithARunnerOnEverySpotAndAPedestalEach) {
  const Course& c = GetParam();
  EXPECT_EQ(round->RunnerCount(), c.runners);
  EXPECT_EQ(round->qualifiedTarget, c.qualified);
  EXPECT_EQ(layout->startSpots.size(), size_t(c.runners));
  const std::vector<LevelInfo> catalogue = LevelCatalogue();
  EXPECT_TRUE(std::any_of(catalogue.begin(), catalogue.end(),
                          [&](const LevelInfo& l) { return l.type == c.type && l.sceneName == c.scene; }))
      << c.scene << " is not in the catalogue under its stage";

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
  EXPECT_GT(glm::dot(round->startCinematicCameraPoint->Rotation() * kWorldForward, forward), 0.2f);
  EXPECT_GT(glm::dot(round->endCinematicCameraPoint->Rotation() * kWorldForward, forward), 0.7f);
  EXPECT_GE(1.0f / round->cinematicSpeed, 4.0f);
  EXPECT_LE(1.0f / round->cinematicSpeed, 6.0f);

  // Every jump volume makes bots jump.
  EXPECT_FALSE(layout->jumpVolumes.empty());
  for (const Ref<SceneObject>& v : layout->jumpVolumes) EXPECT_NE(v->GetComponent<JumpTrigger>(), nullptr);
}

// Through the count the player looks round from the grid: the camera behind the runner (about 4 m
// back at its lowest) must have ground under it, or looking up drops it below the edge of the start,
// whose side then hides the runner.
TEST_P(CourseLayoutTest, TheCameraBehindEveryStartSpotHasGroundUnderIt) {
  const Vec3 back = layout->startRotation * -kWorldForward;
  for (const Vec3& spot : layout->startSpots) {
    for (float behind : {2.0f, 4.0f}) {
      EXPECT_TRUE(GroundBelow(spot + back * behind, 0.5f)) << spot.x << " " << spot.z << ", " << behind << " m";
    }
  }
}

// A runner put back at a checkpoint must not come back into harm's way, face a wall, or (with a jump
// still pending from its fall) hop straight off the edge again.
TEST_P(CourseLayoutTest, NoRespawnIsInAHazardsReachOrFacesAWallOrAnEdge) {
  ASSERT_GE(layout->checkpoints.size(), 4u);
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
    EXPECT_TRUE(GroundBelow(w->Position(), 1.5f)) << name << " is over the void";
    for (const HazardReach& h : layout->hazards) {
      // A bot that gets up goes to the nearest node: one inside a hazard's reach would call it back in.
      if (KnocksDown(h)) {
        EXPECT_FALSE(h.Touches(w->Position(), kBodyRadius, kBodyHeight)) << name << " in " << h.name;
      }
    }
    const std::vector<Waypoint*> next = w->LiveSuccessors();
    if (std::set<Waypoint*>(next.begin(), next.end()).size() >= 2) ++forks;
  }
  EXPECT_GE(forks, 2) << "a course offers its bots choices";
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseLayoutTest, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.scene); });

// A bot-only round with the player standing still: it is over, the ceremony included, within two
// minutes of game time from the first frame; bots reach the goal at different times, some are knocked
// down or fall on the way, and none stops getting closer to its target for 10 s.
struct Round {
  Course course;
  uint64_t seed;
};
void PrintTo(const Round& r, std::ostream* os) {
  *os << r.course.scene << " seed " << r.seed;
}
class CourseRoundTest : public ::testing::TestWithParam<Round> {};

TEST_P(CourseRoundTest, BotsFinishInTimeWithASpreadAndNoneGetsStuck) {
  const Round& r = GetParam();
  test::CourseRunner runner;
  const test::CourseRun run = runner.Play(r.course.scene, r.seed, 120.0, true);
  ASSERT_TRUE(run.ended) << "the target was not reached in " << run.raceTime << " s of racing";
  ASSERT_GT(run.requestTime, 0.0) << "the ceremony never asked for the next level";
  EXPECT_LE(run.requestTime, 120.0) << "from the first frame to the ceremony's request";
  // Bots only: the player did not qualify, so the tournament ends.
  EXPECT_EQ(run.next, LevelInfo::Type::Menu);
  const std::vector<double> finishes = run.Finishes();
  ASSERT_EQ(finishes.size(), size_t(r.course.qualified));
  if (finishes.size() > 1) {
    EXPECT_GE(finishes.back() - finishes.front(), 3.0) << "a spread of times";
  }
  EXPECT_GT(run.Falls() + run.KnockDowns(), 0);
  const test::BotTrace& worst = run.WorstStall();
  EXPECT_LT(worst.longestStall, 10.0)
      << worst.name << " stopped getting closer to " << worst.stallTarget << " at (" << worst.stallAt.x
      << ", " << worst.stallAt.y << ", " << worst.stallAt.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseRoundTest,
                         ::testing::Values(Round{kCourses[0], 3}, Round{kCourses[1], 5},
                                           Round{kCourses[1], 6}, Round{kCourses[2], 7},
                                           Round{kCourses[2], 8}),
                         [](const auto& info) {
                           return std::string(info.param.course.scene) + "Seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace romp
