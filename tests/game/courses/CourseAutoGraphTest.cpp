#include "game/courses/CourseAutoGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/art/CharacterBody.h"
#include "game/core/Waypoint.h"
#include "game/courses/CourseKit.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A small course with one of everything the graph has to read: a sweeper in the middle of a wide field,
// then a split: on the left two hops over gaps with jump volumes, on the right a narrow bridge; both
// meet on the finish island. Beside the sweeper an islet lies 4 m off the field: a stride too far to jump.
//
//   z 72 +----------------+  finish, goal at z 68
//   z 60 +---+------+-+---+
//        |Hop2|    |B|
//   z 53 +---+     |r|
//   z 51 +---+     |i|
//        |Hop1|    |d|
//   z 43 +---+     |g|
//   z 40 +----------+e+---+  field x -8..8, sweeper at z 20 (reach 4 m), islet x 12..16, z 18..22
//   z  8 +----------------+
//        |  start, grid   |
//   z -8 +----------------+
struct SplitCourse {
  test::TestWorld world;
  CourseLayout* layout = nullptr;
  AutoGraph graph;
  const HazardReach* sweeper = nullptr;

  SplitCourse() {
    test::ReleaseControls();
    world.Load("SplitCourse", [this](Scene& s) {
      CourseKit kit(s);
      kit.FallPlane(-6.0f);
      kit.Island("Start", Vec3(0, 0, 0), Vec2(16, 16));
      kit.StartGrid(Vec3(0, 0.05f, -6), 8, 4, 1.5f);
      kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -5), Vec3(16, 3, 6));
      kit.Island("Field", Vec3(0, 0, 24), Vec2(16, 32));
      kit.Sweeper("Sweeper", Vec3(0, 0, 20), {.armLength = 8.0f});
      kit.Island("Hop1", Vec3(-5, 0, 47), Vec2(6, 8));
      kit.JumpVolume("Hop1Jump", Vec3(-5, 0.75f, 39.4f), Vec3(6, 1.5f, 1));
      kit.Island("Hop2", Vec3(-5, 0, 56.5f), Vec2(6, 7));
      kit.JumpVolume("Hop2Jump", Vec3(-5, 0.75f, 50.4f), Vec3(6, 1.5f, 1));
      kit.Island("Bridge", Vec3(5, 0, 50), Vec2(2, 20));
      kit.Island("Islet", Vec3(14, 0, 20), Vec2(4, 4));
      kit.Island("Finish", Vec3(0, 0, 66), Vec2(16, 12));
      kit.Goal("Goal", Vec3(0, 0, 68), Vec3(10, 3, 2));
      graph = BuildAutoGraph(kit);
      layout = &kit.Layout();
    });
    for (const HazardReach& h : layout->hazards) {
      if (h.name == "Sweeper") sweeper = &h;
    }
  }

  std::vector<const Waypoint*> Nodes() const {
    std::vector<const Waypoint*> out;
    for (const Ref<SceneObject>& o : layout->waypointNodes) out.push_back(o->GetComponent<Waypoint>());
    return out;
  }
};

// Every node a bot may go on to from w (w included).
std::set<const Waypoint*> Reachable(const Waypoint* w) {
  std::set<const Waypoint*> seen{w};
  std::vector<const Waypoint*> open{w};
  while (!open.empty()) {
    const Waypoint* n = open.back();
    open.pop_back();
    for (const Waypoint* next : n->LiveSuccessors()) {
      if (seen.insert(next).second) open.push_back(next);
    }
  }
  return seen;
}

bool OnBridge(const Vec3& p) {
  return std::abs(p.x - 5.0f) < 1.0f && p.z > 41.0f && p.z < 59.0f;
}
bool OnHops(const Vec3& p) {
  return std::abs(p.x + 5.0f) < 3.0f && p.z > 43.0f && p.z < 60.0f;
}

TEST(CourseAutoGraph, EveryNodeLeadsToAnEndNodeInTheGoalAndNoneStandsWhereNoJumpReaches) {
  SplitCourse c;
  ASSERT_EQ(c.graph.starts.size(), 1u);
  const Vec3 start = c.graph.starts.front()->Position();
  EXPECT_GT(start.z, -3.0f) << "ahead of the grid";
  const std::vector<const Waypoint*> nodes = c.Nodes();
  ASSERT_GT(nodes.size(), 6u);
  for (const Waypoint* w : nodes) {
    const Vec3 p = w->Position();
    SCOPED_TRACE(w->Owner().name);
    bool leads = false;
    for (const Waypoint* r : Reachable(w)) {
      if (r->LiveSuccessors().empty()) {
        EXPECT_EQ(r->Owner().name, "Goal") << "the only end node is the goal's";
        leads = true;
      }
    }
    EXPECT_TRUE(leads);
    EXPECT_FALSE(p.x > 11.5f) << "the islet is further than a jump from anywhere";
  }
  EXPECT_EQ(c.graph.nodes.count("Goal"), 1u);
  EXPECT_EQ(c.graph.nodes.count("StartCheckpoint"), 1u) << "a checkpoint's node takes its name";
}

TEST(CourseAutoGraph, ForksAtTheSplitIntoTheHopsAndTheBridge) {
  SplitCourse c;
  const std::set<const Waypoint*> all = Reachable(c.graph.starts.front());
  int bridge = 0, hops = 0, forks = 0;
  for (const Waypoint* w : all) {
    bridge += OnBridge(w->Position());
    hops += OnHops(w->Position());
    // A fork: one successor goes on only by the bridge, another only by the hops.
    bool toBridgeOnly = false, toHopsOnly = false;
    for (const Waypoint* next : w->LiveSuccessors()) {
      bool b = false, h = false;
      for (const Waypoint* r : Reachable(next)) {
        b = b || OnBridge(r->Position());
        h = h || OnHops(r->Position());
      }
      toBridgeOnly = toBridgeOnly || (b && !h);
      toHopsOnly = toHopsOnly || (h && !b);
    }
    forks += toBridgeOnly && toHopsOnly;
  }
  EXPECT_GT(bridge, 0) << "the bridge is a way from the start";
  EXPECT_GT(hops, 0) << "the hops are a way from the start";
  EXPECT_GE(forks, 1);
  // The bridge is a narrow beam: no automatic jumps off it.
  for (const Waypoint* w : c.Nodes()) {
    if (OnBridge(w->Position())) {
      EXPECT_TRUE(w->stopJump) << w->Owner().name;
    }
  }
}

// Before each gap with a jump volume a node on the near side, jumps left on, leads across it.
TEST(CourseAutoGraph, PlacesAJumpNodeBeforeEachGapThatLeadsAcrossIt) {
  SplitCourse c;
  struct Gap {
    float edge;  // z where the near ground ends
    float far;   // z where the far ground starts
  };
  for (const Gap gap : {Gap{40.0f, 43.0f}, Gap{51.0f, 53.0f}}) {
    SCOPED_TRACE(gap.edge);
    int across = 0;
    for (const Waypoint* w : c.Nodes()) {
      const Vec3 p = w->Position();
      if (p.z > gap.edge || p.z < gap.edge - 3.0f || std::abs(p.x + 5.0f) > 3.0f) continue;
      for (const Waypoint* next : w->LiveSuccessors()) {
        if (next->Position().z > gap.far && next->Position().z < gap.far + 8.0f) {
          EXPECT_FALSE(w->stopJump) << w->Owner().name << " must let the bot jump";
          ++across;
        }
      }
    }
    EXPECT_GE(across, 1) << "a node at the edge leads over the gap";
  }
}

TEST(CourseAutoGraph, KeepsItsNodesOutOfTheSweepersReachWithALaneBesideIt) {
  SplitCourse c;
  ASSERT_NE(c.sweeper, nullptr);
  int beside = 0;
  for (const Waypoint* w : c.Nodes()) {
    const Vec3 p = w->Position();
    EXPECT_FALSE(c.sweeper->Touches(p, CharacterBody::kColliderRadius, CharacterBody::kColliderHeight))
        << w->Owner().name;
    if (std::abs(p.z - 20.0f) < 4.5f && std::abs(p.x) > 4.5f) ++beside;
  }
  EXPECT_GE(beside, 2) << "a lane each side of the arm";
  // Past the sweeper the safe way is the likelier: where a node offers a way through the arm's sweep
  // beside one round it, the one round it is listed more often.
  int weighed = 0;
  for (const Waypoint* w : c.Nodes()) {
    int through = 0, round = 0;
    for (const Waypoint* next : w->LiveSuccessors()) {
      const Vec3 a = w->Position(), b = next->Position();
      bool crosses = false;
      for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
        crosses = crosses || c.sweeper->Touches(glm::mix(a, b, f), CharacterBody::kColliderRadius,
                                                CharacterBody::kColliderHeight);
      }
      (crosses ? through : round) += 1;
    }
    if (through > 0 && round > 0) {
      ++weighed;
      EXPECT_GT(round, through) << w->Owner().name;
    }
  }
  EXPECT_GE(weighed, 1) << "a fast way through the sweep is offered beside a safe one";
}

}  // namespace
}  // namespace romp
