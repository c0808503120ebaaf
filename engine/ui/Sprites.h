#pragma once
// The UI pictures the game draws in code at start, packed in one texture: rounded panels (plain,
// with a darker lip for buttons, and a soft shadow) that nine-slice, a circle and a ring, stars and
// a sparkle, the coin, gem, trophy and crown of the profile, a lock, a check mark, a cross, a play
// sign, arrows, and the joystick's pad and handle. White shapes take their colour from the image's
// tint; the coin, gem, trophy, crown, star and lock are drawn in their own colours.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace romp {

class PixelTexture;

class Sprites {
 public:
  // The set, drawn on first use.
  static const Sprites& Get();

  // By name: "panel", "button", "panel-shadow", "circle", "ring", "star", "star-white", "sparkle",
  // "coin", "gem", "trophy", "crown", "lock", "check", "cross", "play", "arrow-left", "arrow-right",
  // "arrow-up", "arrow-down", "joystick-pad", "joystick-handle"; null for another name.
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  std::shared_ptr<const PixelTexture> Texture() const { return texture_; }

  std::shared_ptr<Sprite> Panel() const { return Find("panel"); }
  std::shared_ptr<Sprite> ButtonPanel() const { return Find("button"); }
  std::shared_ptr<Sprite> PanelShadow() const { return Find("panel-shadow"); }
  std::shared_ptr<Sprite> Circle() const { return Find("circle"); }
  std::shared_ptr<Sprite> Star() const { return Find("star"); }
  std::shared_ptr<Sprite> Coin() const { return Find("coin"); }
  std::shared_ptr<Sprite> Gem() const { return Find("gem"); }
  std::shared_ptr<Sprite> Trophy() const { return Find("trophy"); }
  std::shared_ptr<Sprite> Crown() const { return Find("crown"); }
  std::shared_ptr<Sprite> Lock() const { return Find("lock"); }
  std::shared_ptr<Sprite> Check() const { return Find("check"); }

 private:
  Sprites();
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::shared_ptr<const PixelTexture> texture_;
};

}  // namespace romp
