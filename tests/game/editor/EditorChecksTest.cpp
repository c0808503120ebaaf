// What the editor finds in a course as it is built, each finding on the piece it concerns, and the
// bots' graph a player's course gets from its ground.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/editor/CourseEditor.h"
#include "game/editor/EditorChecks.h"

namespace romp {
namespace {

CourseEditor Sound() {
  CourseEditor e(CourseEditor::NewCourse("Checks"));
  e.Add("island", Vec3(0, 0, 0));
  e.Add("startGrid", Vec3(0, 0, -4));
  e.Add("checkpoint", Vec3(0, 0, -2));
  e.Add("island", Vec3(0, 0, 14));
  e.Add("island", Vec3(0, 0, 28));
  e.Add("goal", Vec3(0, 0, 30));
  return e;
}

TEST(EditorChecks, EachFaultIsFoundOnThePieceItConcerns) {
  const struct Case {
    const char* fault;
    std::function<void(CourseEditor&)> make;
    std::string code;
    std::string piece;
  } cases[] = {
      {"no start grid", [](CourseEditor& e) { e.Delete("StartGrid1"); }, "grid.missing", ""},
      {"no goal", [](CourseEditor& e) { e.Delete("Goal1"); }, "goal.missing", ""},
      {"no checkpoint", [](CourseEditor& e) { e.Delete("Checkpoint1"); }, "checkpoint.missing", ""},
      {"a gap too wide", [](CourseEditor& e) { e.Move("Island2", Vec3(30, 0, 0)); }, "goal.unreachable", "Goal1"},
      {"a ledge too high", [](CourseEditor& e) { e.Move("Island3", Vec3(0, 2, 0)); e.Move("Goal1", Vec3(0, 2, 0)); },
       "goal.unreachable", "Goal1"},
      {"a goal over the void", [](CourseEditor& e) { e.Move("Goal1", Vec3(0, 0, 20)); }, "piece.over-nothing", "Goal1"},
      {"a grid over the void", [](CourseEditor& e) { e.Move("StartGrid1", Vec3(-20, 0, 0)); }, "piece.over-nothing",
       "StartGrid1"},
      {"a respawn in a sweeper's reach", [](CourseEditor& e) { e.Add("sweeper", Vec3(2, 0, -2)); }, "respawn.in-hazard",
       "Checkpoint1"},
  };
  ASSERT_TRUE(Sound().Findings().empty()) << Sound().Findings().front().Line();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    CourseEditor e = Sound();
    c.make(e);
    const std::vector<CourseFinding> findings = e.Findings();
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "none" : findings.back().Line());
    EXPECT_EQ(findings[0].code, c.code);
    EXPECT_EQ(findings[0].piece, c.piece);
  }
}

TEST(EditorChecks, ASweeperAwayFromTheRespawnIsNoFinding) {
  CourseEditor e = Sound();
  e.Add("sweeper", Vec3(0, 0, 14));
  EXPECT_TRUE(e.Findings().empty());
}

TEST(EditorChecks, TheBotsGraphRunsOverTheWayToTheGoal) {
  CourseEditor e = Sound();
  // A piece of ground off the way is left out of it.
  e.Add("island", Vec3(40, 0, 14));
  const std::vector<CourseWaypoint> nodes = EditorWaypoints(e.Doc());
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_NEAR(nodes[1].at.z, 14.0f, 1e-4f);
  EXPECT_NEAR(nodes[1].at.x, 0.0f, 1e-4f);
  EXPECT_EQ(nodes.back().at, Vec3(0, 0, 30));
  for (size_t i = 0; i + 1 < nodes.size(); ++i) EXPECT_EQ(nodes[i].next, std::vector<std::string>{nodes[i + 1].name});
  CourseDoc withGraph = e.Doc();
  withGraph.waypoints = nodes;
  EXPECT_TRUE(IsEditorGraph(withGraph));
  withGraph.waypoints[0].name = "Start";
  EXPECT_FALSE(IsEditorGraph(withGraph));

  e.Move("Island2", Vec3(30, 0, 0));
  EXPECT_TRUE(EditorWaypoints(e.Doc()).empty());
}

}  // namespace
}  // namespace romp
