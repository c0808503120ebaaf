#pragma once
// A set of pictures drawn in code, packed in one texture so that images using them draw in one batch.
// Get() is the UI's own set: rounded panels (plain, with a darker lip for buttons, and a soft shadow)
// that nine-slice, a circle and a ring, a star and a sparkle, a check mark, a cross, a play sign,
// arrows, and the joystick's pad and handle, all white so they take their colour from the image's tint.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"

namespace romp {

class PixelTexture;

class Sprites {
 public:
  // One picture of a set: its name, its pixels and its nine-slice border (pixels: left, top, right,
  // bottom).
  struct Picture {
    std::string name;
    SpritePainter painter;
    Vec4 border{0.0f};
  };

  // The UI's set, drawn on first use.
  static const Sprites& Get();

  // Packs the pictures into one texture.
  explicit Sprites(const std::vector<Picture>& pictures);

  // By name; null for a name not in the set. The UI's set has "panel", "button", "panel-shadow",
  // "circle", "ring", "star-white", "sparkle", "check", "cross", "play", "arrow-left", "arrow-right",
  // "arrow-up", "arrow-down", "joystick-pad" and "joystick-handle".
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  std::shared_ptr<const PixelTexture> Texture() const { return texture_; }

  std::shared_ptr<Sprite> Panel() const { return Find("panel"); }
  std::shared_ptr<Sprite> ButtonPanel() const { return Find("button"); }
  // Looked up once: soft shadows ask for it each frame.
  const std::shared_ptr<Sprite>& PanelShadow() const { return panelShadow_; }
  std::shared_ptr<Sprite> Circle() const { return Find("circle"); }
  std::shared_ptr<Sprite> Check() const { return Find("check"); }

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::shared_ptr<const PixelTexture> texture_;
  std::shared_ptr<Sprite> panelShadow_;
};

}  // namespace romp
