#pragma once
// A small whole round to look at and to test the round's pieces on: eight runners, a short course with
// a sweeper and a fork, the opening flight, the count, the HUD, the goal and the ceremony. Courses are
// assembled the same way (see game/round/RoundBuilder.h).
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course and its round's numbers; game/round's BuildCourseRound makes the whole scene of it.
CourseRound LayOutRoundCheck(CourseKit& kit);

}  // namespace romp
