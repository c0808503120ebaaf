#include "game/courses/CeremonyStage.h"

#include <algorithm>
#include <string>

#include "game/courses/RoundSpec.h"

namespace romp {

namespace {
constexpr float kSpacing = 2.2f;   // between pedestals, across and between rows
constexpr float kRowRise = 0.35f;  // each row stands this much above the one in front
}  // namespace

std::vector<Vec3> BuildCeremonyStage(CourseKit& kit, const Vec3& frontCentre, int runners, int perRow) {
  perRow = std::max(1, perRow);
  const int rows = std::max(1, (runners + perRow - 1) / perRow);
  const float width = kSpacing * float(std::min(runners, perRow)) + 3.0f;
  const float depth = kSpacing * float(rows) + 5.0f;

  const CourseStyle saved = kit.style;
  kit.style.floor = Pastel::Butter;
  kit.Island("CeremonyStage", frontCentre + Vec3(0.0f, 0.0f, 0.5f * depth - 3.0f), Vec2(width, depth));
  // A tier under every row behind the first, so the back rows stand on something.
  for (int row = 1; row < rows; ++row) {
    const float h = kRowRise * float(row);
    kit.Block("CeremonyTier" + std::to_string(row), frontCentre + Vec3(0.0f, 0.5f * h, kSpacing * float(row)),
              Vec3(width - 1.0f, h, kSpacing), row % 2 ? Pastel::Peach : Pastel::Rose);
  }
  kit.style = saved;
  std::vector<Vec3> pedestals = PedestalRows(frontCentre, runners, perRow, kSpacing);
  kit.Layout().pedestals = pedestals;
  return pedestals;
}

}  // namespace romp
