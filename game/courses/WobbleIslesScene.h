#pragma once
// Wobble Isles, the middle race: the first half of the field over the line go on. Islands over the void:
// hops that climb and drop, shuttles bobbing in a gap, two seesaws, a fork between a swept beam and the
// long loop, and two walls sweeping across the last isle before the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself (ground, hazards, checkpoints, jump volumes, waypoints, goal, pedestal area), and the
// round's numbers for it: runners, target, camera flight, pedestals.
CourseRound LayOutWobbleIsles(CourseKit& kit);

}  // namespace romp
