#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace romp {
namespace {

struct Picture {
  int width, height;
};

struct AtlasCase {
  const char* what;
  std::vector<Picture> pictures;
};

// Each picture a solid colour of its own, so a misplaced copy shows.
std::vector<uint8_t> Solid(int width, int height, uint8_t tag) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = tag;
    rgba[i + 1] = uint8_t(255 - tag);
    rgba[i + 2] = uint8_t(tag * 3);
    rgba[i + 3] = 200;
  }
  return rgba;
}

// Every UI texture keeps one shape (a power-of-two width, a height that is not one), so the sprite
// program is compiled once for all of them; and packing keeps each picture whole where its sprite says.
TEST(SpriteAtlas, KeepsOneTextureShapeAndEveryPictureWhole) {
  const AtlasCase cases[] = {
      {"a few small pictures", {{20, 20}, {30, 12}, {8, 40}}},
      {"one picture wider than any power of two below it", {{1048, 40}, {64, 64}}},
      {"rows that add up to a power of two", {{100, 120}}},
      {"many pictures over several rows", std::vector<Picture>(40, Picture{90, 61})},
  };
  for (const AtlasCase& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteAtlas atlas;
    for (size_t i = 0; i < c.pictures.size(); ++i) {
      const Picture& p = c.pictures[i];
      atlas.Add("p" + std::to_string(i), p.width, p.height, Solid(p.width, p.height, uint8_t(10 + i)));
    }
    const auto sprites = atlas.Build();
    ASSERT_EQ(sprites.size(), c.pictures.size());
    const auto texture = atlas.Texture();
    ASSERT_TRUE(texture);
    const auto w = static_cast<unsigned>(texture->Width()), h = static_cast<unsigned>(texture->Height());
    EXPECT_TRUE(std::has_single_bit(w)) << "width " << w;
    EXPECT_FALSE(std::has_single_bit(h)) << "height " << h;
    for (size_t i = 0; i < c.pictures.size(); ++i) {
      const Sprite& s = *sprites.at("p" + std::to_string(i));
      EXPECT_EQ(s.textureSize.width, texture->Width());
      EXPECT_EQ(s.textureSize.height, texture->Height());
      ASSERT_LE(s.x + s.width, texture->Width());
      ASSERT_LE(s.y + s.height, texture->Height());
      const std::vector<uint8_t> want = Solid(s.width, s.height, uint8_t(10 + i));
      bool same = true;
      for (int row = 0; row < s.height && same; ++row) {
        for (int col = 0; col < s.width * 4 && same; ++col) {
          same = texture->Pixels()[(size_t(s.y + row) * w + size_t(s.x)) * 4 + size_t(col)] ==
                 want[size_t(row) * size_t(s.width) * 4 + size_t(col)];
        }
      }
      EXPECT_TRUE(same) << "picture " << i << " is not whole at its place";
    }
  }
}

}  // namespace
}  // namespace romp
