#pragma once
// The menu's own pictures, drawn in code and packed in one texture: the focus ring and the selection
// frame (white rounded outlines that nine-slice), the skin tiles' backgrounds for each rarity, the icons
// of the main page's buttons (skins, store, profile), the store's potion, and the sunburst behind the
// reward page's crown.
#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/Sprites.h"

namespace romp {

class MenuSprites {
 public:
  // "focus-ring", "frame", "tile-common", "tile-legendary", "hanger", "shop", "profile", "potion", "burst".
  static const Sprites& Set();
  static std::shared_ptr<Sprite> Find(std::string_view name) { return Set().Find(name); }
};

}  // namespace romp
