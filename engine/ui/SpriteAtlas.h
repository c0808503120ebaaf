#pragma once
// Packs pictures made in code into one texture, so UI images that use them draw in one batch.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/Sprite.h"

namespace romp {

class SpriteAtlas {
 public:
  // Adds a picture: width x height RGBA8 pixels (rows from the top), with its nine-slice border
  // (pixels: left, top, right, bottom) and its pixels per UI unit.
  void Add(std::string name, int width, int height, std::vector<uint8_t> rgba, Vec4 border = Vec4(0.0f),
           float pixelsPerUnit = 1.0f);
  // Packs everything added into one texture (rows of pictures, a few pixels apart) and returns the
  // sprites by name. The atlas may be built once.
  std::map<std::string, std::shared_ptr<Sprite>> Build();
  // The packed picture (empty before Build).
  std::shared_ptr<const PixelTexture> Texture() const { return texture_; }

 private:
  struct Entry {
    std::string name;
    int width, height;
    std::vector<uint8_t> rgba;
    Vec4 border;
    float pixelsPerUnit;
  };
  std::vector<Entry> entries_;
  std::shared_ptr<PixelTexture> texture_;
};

}  // namespace romp
