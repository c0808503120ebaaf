#pragma once
// Bumble Meadow, the opening race: the first half of the field over the line go on. Wide, friendly ground
// with a slalom of bumpers, a lawn of two sweepers, a split over the void (stepping stones or the long
// bridge), a hill of hurdles and a ramp up to the goal on a plateau with one last sweeper.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself (ground, hazards, checkpoints, jump volumes, waypoints, goal, pedestal area), and the
// round's numbers for it: runners, target, camera flight, pedestals.
CourseRound LayOutBumbleMeadow(CourseKit& kit);

}  // namespace romp
