#pragma once
// Door Rush, an opening round of which half the field goes on: four walls of doorways across a wide
// floor, rows of seven and of five, a few doors in each that burst open and the rest solid; then a short
// run up to the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/round/DoorRush.h"
#include "game/round/RoundBuilder.h"

namespace romp {

struct DoorRushLayout {
  RoundSpec round;                 // runners, target, bots, driver, flight, pedestals
  std::vector<DoorWayGroup> rows;  // the walls of doorways in course order, for the driver
};

// The course itself (floor, door rows, checkpoints, waypoints, goal, ceremony stage) and the round's
// numbers for it.
DoorRushLayout LayOutDoorRush(CourseKit& kit);

// The whole round scene.
void BuildDoorRush(Scene& scene);

}  // namespace romp
