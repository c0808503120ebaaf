#pragma once
// Clover Crossing, the second Beginning race: the first half of the field over the line go on. One wide
// field of busy lanes rather than a long road: a bumper slalom, a sweeper with a lane round each tip,
// a canal crossed on four ferries, a landing swept by cannon shots, a row of four seesaws, and a plaza
// with two sweepers turning against each other before the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself and the round's numbers for it: runners, target, camera flight, pedestals.
CourseRound LayOutCloverCrossing(CourseKit& kit);

}  // namespace romp
