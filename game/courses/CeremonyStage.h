#pragma once
// Where a course's ceremony is held: rows of pedestals on tiers of an island of their own, set apart
// from the course so that nothing of the race runs over it and the opening flight does not pass it.
#include <vector>

#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"

namespace romp {

// Builds the island and its tiers with the front row centred on frontCentre (floor height), perRow
// pedestals to a row, and returns one pedestal floor per runner for the round's ceremony.
std::vector<Vec3> BuildCeremonyStage(CourseKit& kit, const Vec3& frontCentre, int runners, int perRow);

}  // namespace romp
