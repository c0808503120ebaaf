#pragma once
// Guess Block, a middle round of which half the field goes on: eight rows of blocks over the drop, of
// which only a hidden path holds; every other block vanishes in a cloud under whoever steps into it,
// and they start again from the pen.
#include <vector>

#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself (pen, rows of blocks, the goal terrace, waypoints, ceremony stage) and the round's
// numbers for it.
CourseRound LayOutGuessBlock(CourseKit& kit);

}  // namespace romp
