#pragma once
// The game's own pictures, drawn in code in their own colours and packed in one texture: the coin, gem,
// trophy and crown of the profile, a gold star and a lock.
#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/Sprites.h"

namespace romp {

class GameSprites {
 public:
  // The set, drawn on first use: "coin", "gem", "trophy", "crown", "star", "lock".
  static const Sprites& Set();
  // By name; null for a name not in the set.
  static std::shared_ptr<Sprite> Find(std::string_view name) { return Set().Find(name); }

  static std::shared_ptr<Sprite> Coin() { return Find("coin"); }
  static std::shared_ptr<Sprite> Gem() { return Find("gem"); }
  static std::shared_ptr<Sprite> Trophy() { return Find("trophy"); }
  static std::shared_ptr<Sprite> Crown() { return Find("crown"); }
  static std::shared_ptr<Sprite> Star() { return Find("star"); }
  static std::shared_ptr<Sprite> Lock() { return Find("lock"); }
};

}  // namespace romp
