#pragma once
// A small whole round to look at and to test the round's pieces on: eight runners, a short course with
// a sweeper and a fork, the opening flight, the count, the HUD, the goal and the ceremony. Courses are
// assembled the same way (see game/round/RoundBuilder.h).
#include "engine/scene/Scene.h"

namespace romp {

void BuildRoundCheck(Scene& scene);

}  // namespace romp
