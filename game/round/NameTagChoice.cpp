/*
 * Thins out the name tags by the player's setting, working on its own copy of the flags and only
 * ever clearing them, so a tag hidden by its own rule stays hidden.
 */
#include "game/round/NameTagChoice.h"

#include <algorithm>
#include <numeric>

namespace romp {

std::vector<bool> NameTagChoice::Shown(Settings::NameTags choice, std::vector<bool> shown,
                                       const std::vector<float>& distance, size_t player) {
  switch (choice) {
    case Settings::NameTags::All:
      return shown;
    case Settings::NameTags::Off:
      return std::vector<bool>(shown.size(), false);
    case Settings::NameTags::Nearby:
      break;
  }
  std::vector<size_t> others;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i != player && shown[i]) others.push_back(i);
  }
  // A tag without a distance counts as 0 m, so it ranks among the nearest.
  auto far = [&](size_t i) { return i < distance.size() ? distance[i] : 0.0f; };
  std::stable_sort(others.begin(), others.end(), [&](size_t a, size_t b) { return far(a) < far(b); });
  // With seven others shown, ranks 5 and 6 go dark.
  for (size_t k = kNearby; k < others.size(); ++k) shown[others[k]] = false;
  return shown;
}

}  // namespace romp
