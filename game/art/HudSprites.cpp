/*
 * Paints two ribbon banners that differ only in colour and packs them into an atlas with stretch
 * borders at both ends. Find() looks a name up in a map that is built on the first call and kept
 * from then on.
 */
#include "game/art/HudSprites.h"

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace romp {
namespace {

using P = SpritePainter;

constexpr int kWidth = 512, kHeight = 160;
// Used twice: as the inner edge of the tails and as the slice border, so the notches stay within
// the unstretched ends.
constexpr float kEnd = 96.0f;  // the folded end, kept unstretched

// A ribbon: a band with a darker, notched tail folded behind each end, a lighter top edge and a
// darker rim, so it reads as a banner over any course.
P Ribbon(Color top, Color bottom, Color tail, Color rim) {
  P p(kWidth, kHeight);
  const float w = float(kWidth), h = float(kHeight);
  // The right tail mirrors the left through dir: the notch is at x = 4 + 30 = 34 on the left and
  // 508 - 30 = 478 on the right. Tails go first, so the band covers their inner parts.
  for (const bool left : {true, false}) {
    const float x0 = left ? 4.0f : w - 4.0f, x1 = left ? kEnd : w - kEnd, dir = left ? 1.0f : -1.0f;
    const auto tailShape =
        P::Polygon({{x0, 34}, {x1, 34}, {x1, h - 10}, {x0, h - 10}, {x0 + dir * 30.0f, h * 0.5f + 12.0f}});
    p.Fill(P::Grow(tailShape, 3.0f), tail);
  }
  // Spans x 40 to 472 and y 16 to 132, leaving the tails visible beyond its ends and below it.
  const auto band =
      P::RoundedBox(Vec2(w * 0.5f, h * 0.5f - 6.0f), Vec2(w * 0.5f - 40.0f, h * 0.5f - 22.0f), 14.0f);
  p.Fill(band, P::Vertical(top, bottom, 16.0f, h - 28.0f));
  p.Fill(P::Intersect(P::Outline(band, 6.0f), band), rim);
  p.Fill(P::Intersect(band, P::RoundedBox(Vec2(w * 0.5f, 30.0f), Vec2(w * 0.5f - 56.0f, 4.0f), 4.0f)),
         Color(1, 1, 1, 0.35f));
  return p;
}

const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Set() {
  static const auto sprites = [] {
    SpriteAtlas atlas;
    auto add = [&](std::string name, const P& picture) {
      atlas.Add(std::move(name), picture.Width(), picture.Height(), picture.Pixels(),
                Vec4(kEnd, 0.0f, kEnd, 0.0f));
    };
    add("banner-green", Ribbon(Color::FromHex(0x5BE38FFF), Color::FromHex(0x1FAF6BFF),
                               Color::FromHex(0x168A55FF), Color::FromHex(0x0F7446FF)));
    add("banner-orange", Ribbon(Color::FromHex(0xFFB347FF), Color::FromHex(0xF2721DFF),
                                Color::FromHex(0xC9520FFF), Color::FromHex(0xA8430BFF)));
    const auto built = atlas.Build();
    // The map's shared pointers keep the sprites after the local atlas is gone.
    return std::map<std::string, std::shared_ptr<Sprite>, std::less<>>(built.begin(), built.end());
  }();
  return sprites;
}

}  // namespace

std::shared_ptr<Sprite> HudSprites::Find(std::string_view name) {
  const auto& set = Set();
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = set.find(name);
  return it == set.end() ? nullptr : it->second;
}

}  // namespace romp
