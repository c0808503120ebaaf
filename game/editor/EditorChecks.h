#pragma once
// What the editor can tell of a course from its document alone, as it is built: the ground each piece
// gives (a box a runner may stand on), the way over it from the start grid to the goal, and the
// findings a course being built meets first, each with the code the course checks use, so the text
// table shows it in the player's language. Also the bots' graph a player's course gets from its pieces.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "game/courses/CourseFile.h"

namespace romp {

// A piece's space in world axes (m), turns left out: what picking and the findings' markers use.
struct PieceBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Centre() const { return 0.5f * (min + max); }
};
PieceBox BoundsOf(const CoursePiece& piece);

// The ground a piece gives a runner: its top face as a box whose max.y is the floor height; none for
// pieces that are not ground (hazards, volumes, scenery).
std::optional<PieceBox> GroundOf(const CoursePiece& piece);

// The findings of a course being edited: no start grid, no goal where the kind needs one, no checkpoint,
// a goal no way of ground reaches from the grid, a checkpoint that puts runners back in a hazard's
// reach, and a piece a runner's way needs (grid, goal, checkpoint) that stands over nothing.
std::vector<CourseFinding> CheckEditedCourse(const CourseDoc& doc);

}  // namespace romp
