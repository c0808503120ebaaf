#pragma once
// What the race courses share around their own pieces: the kit dressed for a race, and a round whose
// bots fill the field, whose opening flight runs from high over the goal back to behind the grid, and
// whose ceremony stands on an island of its own.
#include <optional>

#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"
#include "game/rules/Tournament.h"

namespace romp {

// A fall plane under the course; with warningTrim, what moves and hits is in warning colours (the
// hazard colour for what knocks, orange for arms and rings).
void PrepareRaceKit(CourseKit& kit, bool warningTrim = true);

struct RaceFrame {
  Waypoint* start = nullptr;  // where every bot starts; null: every node that no other node leads to
  Tournament::StageRule stage = Tournament::Rule(Tournament::Stage::Beginning);  // runners and qualifiers
  CameraPose flightStart;  // looking down on the goal
  CameraPose flightEnd;    // behind the grid, facing up the course
  Vec3 stageFront{0.0f};   // the ceremony's front row, centred (floor height)
  int perRow = 8;          // pedestals to a row
};

CourseRound RaceRound(CourseKit& kit, const RaceFrame& frame);

}  // namespace romp
