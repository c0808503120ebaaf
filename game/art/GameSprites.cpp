/*
 * Draws six 128 by 128 pictures out of layered shapes and hands them out as one set. Each picture
 * function fills its shapes from back to front, so the order of the fills decides what hides what.
 * Gold() gives the star, trophy and crown their shared metal look. Set() runs the picture
 * functions on its first call and keeps the result for later calls.
 */
#include "game/art/GameSprites.h"

#include <string>
#include <vector>

#include "engine/ui/SpritePainter.h"

namespace romp {
namespace {

using P = SpritePainter;

// Splits 0xRRGGBB into bytes and scales each to 0..1: 0xFFC93A gives 1.0, 201/255 = 0.79 and
// 58/255 = 0.23. Alpha comes separately, and bits above the low 24 are ignored.
Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
               float(rgb & 0xFF) / 255.0f, alpha);
}

const Color kGoldLight = Hex(0xFFE680), kGold = Hex(0xFFC93A), kGoldDeep = Hex(0xF0A21C),
            kGoldEdge = Hex(0xB8720E);

// A shape in gold: a gradient body, a darker edge, and a soft light on its upper part.
void Gold(P& p, const P::Distance& shape, float top, float bottom) {
  p.Fill(shape, P::Vertical(kGoldLight, kGoldDeep, top, bottom));
  // Intersecting the outline with the shape keeps the rim from spilling outside the silhouette.
  p.Fill(P::Intersect(P::Outline(shape, 5.0f), shape), kGoldEdge);
}

P StarSprite() {
  P p(128, 128);
  // Growing the shape moves its edge out by 5, so the top point reaches about y = 68 - 52 - 5 =
  // 11, where the gradient starts.
  const auto star = P::Grow(P::Star(Vec2(64, 68), 52, 22, 5), 5.0f);
  Gold(p, star, 10, 118);
  p.Fill(P::Grow(P::Star(Vec2(64, 66), 26, 11, 5), 2.0f), Color(1, 1, 1, 0.35f));
  return p;
}

P CoinSprite() {
  P p(128, 128);
  const Vec2 c(64, 64);
  // Drawn before the face, which covers all but a crescent 4 pixels deep. Its foot is at 64 + 4 +
  // 58 = 126, still inside the picture.
  p.Fill(P::Circle(c + Vec2(0, 4), 58), Hex(0xC97F10));  // the coin's edge, seen below it
  const auto face = P::Circle(c, 58);
  p.Fill(face, P::Vertical(kGoldLight, kGoldDeep, 6, 122));
  p.Fill(P::Intersect(P::Outline(face, 4.0f), face), kGoldEdge);
  const auto inner = P::Circle(c, 43);
  // The gradient runs opposite to the face's, dark at the top, which makes the middle look sunken.
  p.Fill(inner, P::Vertical(kGoldDeep, kGold, 20, 108));
  p.Fill(P::Outline(inner, 3.0f), Hex(0xD98C12));
  // The darker star lies 2 pixels lower and must come first, to show as a shadow under the light
  // one.
  p.Fill(P::Grow(P::Star(c + Vec2(0, 3), 28, 12, 5), 3.0f), Hex(0xC9800F));
  p.Fill(P::Grow(P::Star(c + Vec2(0, 1), 28, 12, 5), 3.0f), kGoldLight);
  // A shine across the upper left.
  p.Fill(P::Intersect(face, P::Segment(Vec2(30, 52), Vec2(52, 26), 6.0f)), Color(1, 1, 1, 0.55f));
  return p;
}

P GemSprite() {
  P p(128, 128);
  // The facets below repeat these corners, so a corner that moves here has to move there too. The
  // rim is filled after them and covers their outer edges.
  const std::vector<Vec2> outline = {{34, 24}, {94, 24}, {120, 54}, {64, 116}, {8, 54}};
  const auto body = P::Polygon(outline);
  p.Fill(body, Hex(0x37A9F5));
  p.Fill(P::Polygon({{34, 24}, {94, 24}, {120, 54}, {8, 54}}), Hex(0x8EDDFF));
  p.Fill(P::Polygon({{46, 24}, {82, 24}, {92, 54}, {36, 54}}), Hex(0xC4F1FF));
  p.Fill(P::Polygon({{8, 54}, {36, 54}, {64, 116}}), Hex(0x2B8BE0));
  p.Fill(P::Polygon({{36, 54}, {92, 54}, {64, 116}}), Hex(0x4DBBFF));
  p.Fill(P::Polygon({{92, 54}, {120, 54}, {64, 116}}), Hex(0x1E6FC6));
  p.Fill(P::Intersect(P::Outline(body, 5.0f), body), Hex(0x16539A));
  p.Fill(P::Grow(P::Star(Vec2(50, 38), 12, 3, 4), 1.0f), Color(1, 1, 1, 0.9f));
  return p;
}

P TrophySprite() {
  P p(128, 128);
  const auto handles =
      P::Union(P::Intersect(P::Outline(P::Circle(Vec2(30, 44), 16), 7.0f), P::Circle(Vec2(14, 44), 22)),
               P::Intersect(P::Outline(P::Circle(Vec2(98, 44), 16), 7.0f), P::Circle(Vec2(114, 44), 22)));
  Gold(p, handles, 24, 64);
  // The cup is painted after the handles and stem, so it hides where they join it.
  const auto bowl = P::Union(P::RoundedBox(Vec2(64, 36), Vec2(32, 18), 4.0f), P::Circle(Vec2(64, 50), 32));
  const auto cup = P::Intersect(bowl, P::RoundedBox(Vec2(64, 50), Vec2(40, 32), 0.0f));
  const auto stem = P::Union(P::RoundedBox(Vec2(64, 92), Vec2(7, 12), 2.0f),
                             P::RoundedBox(Vec2(64, 84), Vec2(14, 4), 3.0f));
  Gold(p, stem, 78, 104);
  const auto base = P::RoundedBox(Vec2(64, 110), Vec2(30, 9), 4.0f);
  p.Fill(base, P::Vertical(Hex(0x9A6BE0), Hex(0x6E45B8), 100, 120));
  p.Fill(P::RoundedBox(Vec2(64, 109), Vec2(14, 3), 2.0f), kGoldLight);
  Gold(p, cup, 16, 84);
  p.Fill(P::Grow(P::Star(Vec2(64, 46), 15, 7, 5), 2.0f), kGoldLight);
  p.Fill(P::Intersect(cup, P::Segment(Vec2(44, 28), Vec2(42, 56), 4.0f)), Color(1, 1, 1, 0.6f));
  return p;
}

P CrownSprite() {
  P p(128, 128);
  const auto spikes = P::Polygon({{16, 96}, {12, 40}, {40, 66}, {64, 30}, {88, 66}, {116, 40}, {112, 96}});
  const auto band = P::RoundedBox(Vec2(64, 98), Vec2(50, 12), 5.0f);
  // Joined before Gold() so that the rim follows the whole silhouette, with no line where spikes
  // meet band.
  const auto crown = P::Union(P::Grow(spikes, 2.0f), band);
  Gold(p, crown, 26, 112);
  for (const Vec2 tip : {Vec2(12, 36), Vec2(64, 26), Vec2(116, 36)}) {
    p.Fill(P::Circle(tip, 9), kGoldEdge);
    p.Fill(P::Circle(tip, 6.5f), kGoldLight);
  }
  p.Fill(P::Outline(band, 3.0f), kGoldEdge);
  p.Fill(P::Circle(Vec2(64, 98), 7), Hex(0xFF4F7A));
  p.Fill(P::Circle(Vec2(38, 98), 5), Hex(0x3FC4FF));
  p.Fill(P::Circle(Vec2(90, 98), 5), Hex(0x3FC4FF));
  p.Fill(P::Circle(Vec2(62, 96), 2.5f), Color(1, 1, 1, 0.8f));
  return p;
}

P LockSprite() {
  P p(128, 128);
  // An arch and two straight legs. The legs stand at x = 64 - 26 = 38 and 64 + 26 = 90 with radius
  // 5.5, half the arch's width of 11, so they continue it. The body, drawn later from y = 58,
  // hides their ends at 66.
  const auto shackle = P::Union(
      P::Intersect(P::Outline(P::Circle(Vec2(64, 50), 26), 11.0f),
                   P::RoundedBox(Vec2(64, 30), Vec2(44, 28), 0.0f)),
      P::Union(P::Segment(Vec2(38, 50), Vec2(38, 66), 5.5f), P::Segment(Vec2(90, 50), Vec2(90, 66), 5.5f)));
  p.Fill(shackle, P::Vertical(Hex(0xE9EDF5), Hex(0xA7B0C4), 18, 70));
  p.Fill(P::Outline(shackle, 2.5f), Hex(0x7D879C));
  const auto body = P::RoundedBox(Vec2(64, 88), Vec2(40, 30), 10.0f);
  p.Fill(body, P::Vertical(Hex(0xFFD45A), Hex(0xF0A21C), 58, 118));
  p.Fill(P::Intersect(P::Outline(body, 5.0f), body), kGoldEdge);
  p.Fill(P::Union(P::Circle(Vec2(64, 82), 8), P::RoundedBox(Vec2(64, 94), Vec2(3.5f, 10), 2.0f)),
         Hex(0x6B3F06));
  return p;
}

}  // namespace

const Sprites& GameSprites::Set() {
  // These names are the keys the header's shortcuts look up, so both must change together.
  static const Sprites set({{"coin", CoinSprite()},
                            {"gem", GemSprite()},
                            {"trophy", TrophySprite()},
                            {"crown", CrownSprite()},
                            {"star", StarSprite()},
                            {"lock", LockSprite()}});
  return set;
}

}  // namespace romp
