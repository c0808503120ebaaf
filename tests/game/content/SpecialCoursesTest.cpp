// Door Rush, Guess Block and Cannon Causeway played headless by their bots: every round reaches its
// target well inside three minutes of racing, and no bot stops getting closer to where it is heading.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/content/CharacterBody.h"
#include "game/content/CharacterPrefab.h"
#include "game/content/CourseKit.h"
#include "game/content/CourseRun.h"
#include "game/content/SessionObjects.h"
#include "game/core/LevelInfo.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

struct CourseCase {
  const char* scene;
  int runners;
  int target;

  // Field size and target come from the tournament's rule for the stage, so the expectations
  // follow when a rule changes.
  CourseCase(const char* scene, LevelInfo::Type stage)
      : scene(scene), runners(Tournament::Rule(stage).runners), target(Tournament::Rule(stage).qualifiers) {}
};

class SpecialCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(SpecialCourse, BotsReachTheTargetWithinThreeMinutesAndNoneGetsStuck) {
  const CourseCase c = GetParam();
  // Each seed gets a fresh runner, so nothing carries over from one race to the next.
  for (const uint64_t seed : {3u, 17u}) {
    SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(seed));
    test::CourseRunner runner;
    const test::CourseRun run = runner.Play(c.scene, seed, 180.0);
    // The traces cover the bots alone, while the rule's number counts one runner more; hence the
    // one added.
    ASSERT_EQ(int(run.bots.size()) + 1, c.runners);
    EXPECT_TRUE(run.ended) << "target not reached in " << run.raceTime << " s";
    EXPECT_EQ(int(run.Finishes().size()), c.target);
    // Checking the worst stall is enough to cover the whole field: if that one is under 10 s, so
    // are the others.
    const test::BotTrace& stall = run.WorstStall();
    EXPECT_LT(stall.longestStall, 10.0)
        << stall.name << " made no way towards " << stall.stallTarget << " at (" << stall.stallAt.x << ", "
        << stall.stallAt.y << ", " << stall.stallAt.z << ")";
  }
}

// The course's solid ground below a point (triggers and runners left out), within depth metres.
bool GroundBelow(const Vec3& point, float depth) {
  // The ray starts half a metre above the point, so a point lying exactly on the floor, or
  // slightly sunk into it, still finds it. The same half metre is added to the length: a depth of
  // 0.5 casts 1 m and ends 0.5 below the point.
  return Physics::Raycast(point + kWorldUp * 0.5f, -kWorldUp, depth + 0.5f, CharacterGroundMask(),
                          Physics::TriggerQuery::Ignore);
}

// Compares in the goal's own space, so a turned goal needs no special case. Half a unit of slack
// is added on each side: a box 10 wide accepts local x from -5.5 to 5.5. Goals that are gone or
// have no box are passed over, and with none left the answer is false.
bool InGoal(const CourseLayout& layout, const Vec3& point) {
  for (const Ref<GoalTrigger>& goal : layout.goals) {
    const BoxCollider* box = goal ? goal->Owner().GetComponent<BoxCollider>() : nullptr;
    if (!box) continue;
    const Vec3 local = goal->GetTransform().InverseTransformPoint(point);
    const Vec3 half = 0.5f * box->Size() + Vec3(0.5f);
    if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z)
      return true;
  }
  return false;
}

TEST_P(SpecialCourse, RespawnsStandOnGroundOutOfEveryHazardsReachAndEveryNodeLeadsToTheGoal) {
  test::CourseRunner runner;
  runner.world.scenes.LoadScene(GetParam().scene);
  // A single step and no race: the checks below read the layout and the graph, not how anyone
  // plays.
  runner.world.Step();
  const CourseLayout* layout = runner.world.Active().FindFirst<CourseLayout>();
  const Minigame* round = Minigame::Instance.Get();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(round, nullptr);
  constexpr float kBodyRadius = CharacterBody::kColliderRadius, kBodyHeight = CharacterBody::kColliderHeight;
  for (const CourseCheckpoint& c : layout->checkpoints) {
    const std::string name = c.checkpoint ? c.checkpoint->Owner().name : "?";
    // The body is widened by half a metre for this test, so a respawn that only just clears a
    // hazard fails too.
    for (const HazardReach& h : layout->hazards)
      EXPECT_FALSE(h.Touches(c.respawnPosition, kBodyRadius + 0.5f, kBodyHeight)) << name << " in " << h.name;
    EXPECT_TRUE(GroundBelow(c.respawnPosition, 0.5f)) << name;
    // Two metres ahead in the direction the respawn faces there must be ground as well, so that a
    // runner setting off straight on does not walk off an edge. The depth of 1 m allows for a
    // slope or a step down.
    EXPECT_TRUE(GroundBelow(c.respawnPosition + c.respawnRotation * kWorldForward * 2.0f, 1.0f)) << name;
  }
  // Walk back from the end nodes, which must lie in the goal: every node gets there.
  std::map<const Waypoint*, std::vector<const Waypoint*>> predecessors;
  // Nodes known to reach an end whose predecessors have yet to be looked at.
  std::vector<const Waypoint*> open;
  for (const Ref<Waypoint>& w : round->allWaypoints) {
    for (const Waypoint* next : w->LiveSuccessors()) predecessors[next].push_back(w.Get());
    // Goes by the listed links, not the live ones: a node whose links are all dead is not taken
    // for an end, is never put in the open list here, and so fails the last check unless a live
    // link leads on from it.
    if (w->nextWaypoints.empty()) {
      EXPECT_TRUE(InGoal(*layout, w->Position())) << w->Owner().name << " is a dead end outside the goal";
      open.push_back(w.Get());
    }
  }
  // The end nodes count as reaching the goal from the outset.
  std::set<const Waypoint*> leads(open.begin(), open.end());
  while (!open.empty()) {
    const Waypoint* w = open.back();
    open.pop_back();
    for (const Waypoint* p : predecessors[w]) {
      // Only a node's first insertion queues it, so loops in the graph cannot keep the walk going.
      // With A to B to an end node, the end adds B and B adds A; two nodes that lead only to each
      // other are never added and are reported below.
      if (leads.insert(p).second) open.push_back(p);
    }
  }
  // The special bots cross the rows by their own rules, but a runner that gets up anywhere must find its
  // way on by the graph.
  for (const Ref<Waypoint>& w : round->allWaypoints)
    EXPECT_TRUE(leads.count(w.Get())) << w->Owner().name << " never reaches the goal";
}

// The scene name becomes the last part of each test's name, so it must be unique here and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Courses, SpecialCourse,
                         ::testing::Values(CourseCase{"DoorRush", LevelInfo::Type::Beginning},
                                           CourseCase{"GuessBlock", LevelInfo::Type::Middle},
                                           CourseCase{"CannonCauseway", LevelInfo::Type::End}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Counting the matches instead of stopping at the first catches a course listed twice as well as
// one left out.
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
