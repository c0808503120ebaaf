/*
 * Turns a camera pose into a rotation and lays out pedestals in rows.
 */
#include "game/courses/RoundSpec.h"

#include <algorithm>

#include "engine/core/MathUtil.h"

namespace romp {

Quat CameraPose::Rotation() const {
  return LookRotation(lookAt - position);
}

std::vector<Vec3> PedestalRows(const Vec3& frontCentre, int count, int perRow, float spacing) {
  // Keeps the divisions below from dividing by zero.
  perRow = std::max(1, perRow);
  std::vector<Vec3> spots;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    // A short last row is centred by its own count: of 10 spots in rows of 8, the last 2 stand
    // half a spacing either side.
    const int inRow = std::min(perRow, count - row * perRow);
    const float across = (float(i % perRow) - 0.5f * float(inRow - 1)) * spacing;
    spots.push_back(frontCentre + Vec3(across, 0.35f * float(row), spacing * float(row)));
  }
  return spots;
}

}  // namespace romp
