#pragma once
// The checks of a built course: what the course kit recorded (start grid, goal, checkpoints, hazards'
// reach, the waypoint graph, ground pieces, pedestals) read against what the round kind needs. Each
// finding has a code that stays the same across versions (the table of texts has a row for each, so
// the editor shows it in the player's language) and names the piece it concerns.
//
//   CourseCheckRules rules{.course = "data/courses/meadow.json", .runners = 32};
//   rules.waived = {std::string(CourseCheckCode::kNoFork)};  // a course file's "waives"
//   for (const CourseFinding& f : CheckCourse(kit, rules)) Log::Warning(f.Line());
//
// The checks only read the scene and query its physics world (the colliders stand where the build put
// them; nothing is stepped), so they are cheap enough to run on every edit.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "game/courses/CourseFinding.h"
#include "game/courses/CourseKit.h"

namespace romp {

namespace CourseCheckCode {
// The start grid.
inline constexpr std::string_view kNoStartGrid = "grid.missing";
inline constexpr std::string_view kFewStartSpots = "grid.few-spots";
inline constexpr std::string_view kSpotOffGround = "grid.off-ground";
inline constexpr std::string_view kEdgeBehindGrid = "grid.edge-behind";  // the camera behind a spot drops
// The goal and the way to it.
inline constexpr std::string_view kNoGoal = "goal.missing";
inline constexpr std::string_view kGoalUnreachable = "goal.unreachable";
inline constexpr std::string_view kWaypointOffGround = "waypoint.off-ground";
inline constexpr std::string_view kWaypointInHazard = "waypoint.in-hazard";
inline constexpr std::string_view kWaypointRadius = "waypoint.radius";
inline constexpr std::string_view kWideGap =
    "waypoint.wide-gap";  // the way to the next crosses too much void
inline constexpr std::string_view kNoFork = "waypoint.no-fork";
inline constexpr std::string_view kNoJumpVolume = "jump.none";
// Checkpoints and where they put a runner back.
inline constexpr std::string_view kNoCheckpoint = "checkpoint.missing";
inline constexpr std::string_view kFewCheckpoints = "checkpoint.few";
inline constexpr std::string_view kRespawnInHazard = "respawn.in-hazard";
inline constexpr std::string_view kRespawnFacesWall = "respawn.faces-wall";
inline constexpr std::string_view kRespawnFacesEdge = "respawn.faces-edge";
inline constexpr std::string_view kRespawnNearFallPlane = "respawn.near-fall-plane";
// Ground on the way (under the grid, a respawn, a waypoint or the way between two) that nothing holds
// up: islands float by design; a block or a step rests on ground or spans between two pieces of it, a
// ramp meets ground at both ends. And a checkpoint whose respawn has no ground under it.
inline constexpr std::string_view kOverNothing = "piece.over-nothing";
inline constexpr std::string_view kFewPedestals = "pedestal.few";
// The opening flight.
inline constexpr std::string_view kFlightStart = "flight.start";
inline constexpr std::string_view kFlightEnd = "flight.end";
inline constexpr std::string_view kFlightLooksBack = "flight.looks-back";
inline constexpr std::string_view kFlightLength = "flight.length";
}  // namespace CourseCheckCode

// Every code CheckCourse gives, in the order above.
const std::vector<std::string_view>& CourseCheckCodes();

// The round's opening flight, where the round has one.
struct CourseFlight {
  Vec3 startPosition{0.0f};
  Quat startRotation = kIdentityQuat;
  Vec3 endPosition{0.0f};
  Quat endRotation = kIdentityQuat;
  float seconds = 5.0f;
};

// What the round kind needs of the course, and what this course sets aside.
struct CourseCheckRules {
  std::string course;          // the file every finding names (the course's name where it has none)
  int runners = 0;             // start spots and pedestals the round needs; 0 asks for no count
  bool needsStartGrid = true;  // every kind that starts on a grid
  bool needsGoal = true;       // races, doors, guess blocks; checks the graph leads into it
  int minCheckpoints = 4;      // one per section
  std::optional<CourseFlight> flight = std::nullopt;
  std::set<std::string> waived = {};  // codes this course's own design sets aside
};

// Everything wrong with the course in the kit's layout: the grid, the goal and the graph, the
// checkpoints, the pedestals, the flight, then the ground pieces; empty when it is sound.
std::vector<CourseFinding> CheckCourse(const CourseLayout& layout, const CourseCheckRules& rules);
std::vector<CourseFinding> CheckCourse(const CourseKit& kit, const CourseCheckRules& rules);

}  // namespace romp
