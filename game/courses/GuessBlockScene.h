#pragma once
// Guess Block, a middle round of which half the field goes on: eight rows of blocks over the drop, of
// which only a hidden path holds; every other block vanishes in a cloud under whoever steps into it,
// and they start again from the pen.
#include <vector>

#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/round/GuessBlock.h"
#include "game/round/RoundBuilder.h"

namespace romp {

struct GuessBlockLayout {
  RoundSpec round;                  // runners, target, bots, driver, flight, pedestals
  std::vector<PlatformGroup> rows;  // the rows of blocks in course order, for the driver
  Vec3 colliderScale{1.0f};         // a block on the path
};

// The course itself (pen, rows of blocks, the goal terrace, waypoints, ceremony stage) and the round's
// numbers for it.
GuessBlockLayout LayOutGuessBlock(CourseKit& kit);

// The whole round scene.
void BuildGuessBlock(Scene& scene);

}  // namespace romp
