#pragma once
// The round HUD's own pictures, drawn in code in their own colours and packed in one texture: the
// green ribbon of the qualified banner and the orange one of the round-over banner. Both nine-slice,
// keeping their folded ends.
#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace romp {

class HudSprites {
 public:
  // By name: "banner-green", "banner-orange"; null for another name.
  static std::shared_ptr<Sprite> Find(std::string_view name);

  static std::shared_ptr<Sprite> GreenBanner() { return Find("banner-green"); }
  static std::shared_ptr<Sprite> OrangeBanner() { return Find("banner-orange"); }
};

}  // namespace romp
