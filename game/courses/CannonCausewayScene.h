#pragma once
// Cannon Causeway, a final round with one winner: a causeway swept by cannon fire from
// both sides, a field of tiles that drop once stepped on (or the long bridge round it, under one more
// cannon), and a last gallery of cannons before the goal.
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundSpec.h"

namespace romp {

// The course itself and the round's numbers for it.
CourseRound LayOutCannonCauseway(CourseKit& kit);

}  // namespace romp
