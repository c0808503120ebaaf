#pragma once
// Whirl Summit, the final: one winner. It climbs: a ramp to a terrace with a four-armed
// whirl, ledges to jump up, hop isles with bumpers, a fork between a swept bridge and the long loop, and
// a ramp to the summit with one fast sweeper before the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself (ground, hazards, checkpoints, jump volumes, waypoints, goal, pedestal area), and the
// round's numbers for it: runners, target, camera flight, pedestals.
CourseRound LayOutWhirlSummit(CourseKit& kit);

}  // namespace romp
