/*
 * Packs pictures in rows, tallest first, into one image and makes a sprite for each. Add only
 * queues a picture; Build chooses the width, places the entries, copies their pixels, makes the
 * shared texture and empties the queue. Places are stored by entry index, so sorting changes the
 * packing but not which picture a place belongs to.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace romp {

void SpriteAtlas::Add(std::string name, int width, int height, std::vector<uint8_t> rgba, Vec4 border,
                      float pixelsPerUnit) {
  // rgba must hold width * height * 4 bytes, because Build copies whole rows without checking.
  entries_.push_back(Entry{std::move(name), width, height, std::move(rgba), border, pixelsPerUnit});
}

std::map<std::string, std::shared_ptr<Sprite>> SpriteAtlas::Build() {
  constexpr int kPad = 4;  // keeps neighbours out of filtering
  // A power-of-two width and a height that is not one, the shape of the font's atlas: a software GL
  // driver compiles the sprite program once per such shape, and the UI's textures then share one.
  int atlasWidth = 256;
  for (const Entry& e : entries_) atlasWidth = std::max(atlasWidth, e.width + 2 * kPad);
  // A widest picture of 256 needs 264 with its gaps, which rounds up to 512; with more than four
  // entries it then doubles to 1024.
  atlasWidth = static_cast<int>(std::bit_ceil(static_cast<unsigned>(atlasWidth)));
  while (atlasWidth < 1024 && entries_.size() > 4) atlasWidth *= 2;

  std::vector<size_t> order(entries_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Tallest first, a row's first picture sets its height; the stable sort keeps equal heights in
  // the order they were added.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries_[a].height > entries_[b].height; });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(entries_.size());
  int x = kPad, y = kPad, rowHeight = 0;
  for (size_t i : order) {
    const Entry& e = entries_[i];
    if (x + e.width + kPad > atlasWidth) {
      x = kPad;
      y += rowHeight + kPad;
      rowHeight = 0;
    }
    places[i] = Place{x, y};
    x += e.width + kPad;
    rowHeight = std::max(rowHeight, e.height);
  }
  int atlasHeight = (y + rowHeight + kPad + 3) / 4 * 4;
  // An end at 510 rounds up to 512, a power of two, and so becomes 516.
  if (std::has_single_bit(static_cast<unsigned>(atlasHeight))) atlasHeight += 4;

  std::vector<uint8_t> pixels(size_t(atlasWidth) * size_t(atlasHeight) * 4, 0);
  // Empty pixels are white with zero alpha, so filtering at a picture's edge mixes in no black.
  for (size_t p = 0; p < pixels.size(); p += 4) pixels[p] = pixels[p + 1] = pixels[p + 2] = 255;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    for (int row = 0; row < e.height; ++row) {
      std::memcpy(&pixels[(size_t(places[i].y + row) * size_t(atlasWidth) + size_t(places[i].x)) * 4],
                  &e.rgba[size_t(row) * size_t(e.width) * 4], size_t(e.width) * 4);
    }
  }
  texture_ = std::make_shared<PixelTexture>(atlasWidth, atlasHeight, std::move(pixels));

  std::map<std::string, std::shared_ptr<Sprite>> out;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    auto s = std::make_shared<Sprite>();
    s->name = e.name;
    s->pixels = texture_;
    s->textureSize = IntSize{atlasWidth, atlasHeight};
    s->x = places[i].x;
    s->y = places[i].y;
    s->width = e.width;
    s->height = e.height;
    s->border = e.border;
    s->pixelsPerUnit = e.pixelsPerUnit;
    // For a name added twice the later picture wins, though both take up room in the atlas.
    out[e.name] = s;
  }
  entries_.clear();
  return out;
}

}  // namespace romp
