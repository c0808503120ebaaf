#pragma once
// What a code-drawn sprite holds, read from its set's packed texture.
#include <cstdint>
#include <set>

#include "engine/ui/PixelTexture.h"
#include "engine/ui/Sprite.h"

namespace romp::test {

struct SpriteInk {
  int area = 0;                // pixels the sprite covers
  int opaque = 0;              // of them, nearly opaque
  int clear = 0;               // of them, fully see-through
  std::set<uint32_t> colours;  // distinct colours of the opaque ones
  uint8_t cornerAlpha = 255;   // alpha of its top-left pixel
};

inline SpriteInk ReadInk(const PixelTexture& texture, const Sprite& s) {
  SpriteInk ink;
  const auto& pixels = texture.Pixels();
  const size_t width = static_cast<size_t>(texture.Width());
  for (int y = s.y; y < s.y + s.height; ++y) {
    for (int x = s.x; x < s.x + s.width; ++x) {
      const uint8_t* p = &pixels[(size_t(y) * width + size_t(x)) * 4];
      ink.opaque += p[3] > 200;
      ink.clear += p[3] == 0;
      if (p[3] > 200) ink.colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  }
  ink.area = s.width * s.height;
  ink.cornerAlpha = pixels[(size_t(s.y) * width + size_t(s.x)) * 4 + 3];
  return ink;
}

}  // namespace romp::test
