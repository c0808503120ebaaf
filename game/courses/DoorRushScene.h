#pragma once
// Door Rush, an opening round of which half the field goes on: four walls of doorways across a wide
// floor, rows of seven and of five, a few doors in each that burst open and the rest solid; then a short
// run up to the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself (floor, door rows, checkpoints, waypoints, goal, ceremony stage) and the round's
// numbers for it.
CourseRound LayOutDoorRush(CourseKit& kit);

}  // namespace romp
