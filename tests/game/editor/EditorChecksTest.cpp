// What the editor finds in a course as it is built, each finding on the piece it concerns, and the
// bots' graph a player's course gets from its pieces.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/Waypoint.h"
#include "game/courses/CourseFile.h"
#include "game/courses/CourseKit.h"
#include "game/editor/CourseEditor.h"
#include "game/editor/EditorChecks.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Gives each test a fresh course with no findings: islands at z 0, 14 and 28, the grid and
// checkpoint over the first, the goal over the last. Pieces are addressed by type and number, such
// as Island2, so the order of the island lines decides which one a case moves.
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
    // Empty where the fault is an absent piece, since the finding then has nothing to point at.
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
  // The unedited course must have no findings, or one it already had would be blamed on the cases
  // below. The message is evaluated only on failure, when the list has a front.
  ASSERT_TRUE(Sound().Findings().empty()) << Sound().Findings().front().Line();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    CourseEditor e = Sound();
    c.make(e);
    const std::vector<CourseFinding> findings = e.Findings();
    // Exactly one, so a fault may not set off a second check as well; this also guards the index 0
    // below.
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "none" : findings.back().Line());
    EXPECT_EQ(findings[0].code, c.code);
    EXPECT_EQ(findings[0].piece, c.piece);
  }
}

TEST(EditorChecks, ASweeperAwayFromTheRespawnIsNoFinding) {
  CourseEditor e = Sound();
  // On the middle island, 16 from the checkpoint at z -2; the faulty case above puts it only 2
  // away.
  e.Add("sweeper", Vec3(0, 0, 14));
  EXPECT_TRUE(e.Findings().empty());
}

// A player's course gets the bots' graph made from its pieces: from where the bots set off it leads to
// the goal, and never out to ground off the way.
TEST(EditorChecks, TheBotsGraphRunsOverTheWayToTheGoal) {
  CourseEditor e = Sound();
  // A spare island 40 to the side. The other pieces lie at x 0, so the walk's limit of 30 tells
  // the two apart.
  e.Add("island", Vec3(40, 0, 14));
  const CourseDoc doc = e.Doc();
  ASSERT_TRUE(doc.autoWaypoints);
  std::vector<const Waypoint*> starts;
  test::TestWorld world;
  world.Load("Checks", [&](Scene& s) {
    CourseKit kit(s);
    const CourseRound round = BuildCourse(kit, doc);
    for (const Ref<Waypoint>& w : round.spec.startWaypoints) starts.push_back(w.Get());
  });
  ASSERT_FALSE(starts.empty());
  // A successor is queued only when its insert is new, so the walk ends even if the graph loops or
  // its branches rejoin.
  std::set<const Waypoint*> seen(starts.begin(), starts.end());
  std::vector<const Waypoint*> open(starts.begin(), starts.end());
  bool goal = false;
  while (!open.empty()) {
    const Waypoint* w = open.back();
    open.pop_back();
    const Vec3 at = w->Position();
    EXPECT_LT(at.x, 30.0f) << w->Owner().name << " is off the way";
    // One dead end within 3 of the goal is enough; others elsewhere do not fail the test.
    if (w->nextWaypoints.empty()) goal = goal || glm::distance(at, Vec3(0, 0, 30)) < 3.0f;
    for (Waypoint* next : w->LiveSuccessors()) {
      if (seen.insert(next).second) open.push_back(next);
    }
  }
  EXPECT_TRUE(goal) << "no way from the grid to the goal";

  e.Move("Island2", Vec3(30, 0, 0));
  EXPECT_EQ(e.Findings().size(), 1u) << "with the way cut, the goal cannot be reached";
}

}  // namespace
}  // namespace romp
