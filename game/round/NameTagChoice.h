#pragma once
// Which name tags show under the player's choice in the settings, once each tag's own rule (in front
// of the camera, its runner showing) has had its say.
#include <cstddef>
#include <vector>

#include "engine/platform/Settings.h"

namespace romp {

struct NameTagChoice {
  // How many tags besides the player's the Nearby choice keeps.
  static constexpr size_t kNearby = 5;

  // shown: each tag as its rule leaves it; distance: each tag's runner from the camera (m), in the same
  // order; player: the index of the player's own tag. All keeps every shown tag; Nearby the player's and
  // the kNearby shown ones nearest the camera (the earlier of equally near ones); Off none at all.
  static std::vector<bool> Shown(Settings::NameTags choice, std::vector<bool> shown,
                                 const std::vector<float>& distance, size_t player);
};

}  // namespace romp
