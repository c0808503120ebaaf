/*
 * Paints the menu's pictures from layered shapes: two stretchable outlines, two stretchable tiles,
 * four icons and a burst of rays. Each function returns a finished painter, with later fills
 * covering earlier ones. Set() collects them under their names on its first call, adding slice
 * borders for the outlines and tiles.
 */
#include "game/art/MenuSprites.h"

#include <cmath>
#include <vector>

#include "engine/ui/SpritePainter.h"

namespace romp {
namespace {

using P = SpritePainter;

Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
               float(rgb & 0xFF) / 255.0f, alpha);
}

// A rounded outline that stretches: the ring round a focused control.
P Outline(float width) {
  // The half size leaves one pixel free round the ring whatever its width: for 9 it is 56 - 4.5 -
  // 1 = 50.5, and half the width brings the outer edge to 55. The corner ends 1 + 4.5 + 36 = 41.5
  // pixels in, inside the 42 pixel slice border.
  P p(112, 112);
  p.Fill(P::Outline(P::RoundedBox(Vec2(56), Vec2(56.0f - width * 0.5f - 1.0f), 36.0f), width), Color::White);
  return p;
}

// A skin tile's background: a rounded card with a light top and a darker foot.
P Tile(uint32_t top, uint32_t bottom, uint32_t edge) {
  P p(112, 112);
  const auto card = P::RoundedBox(Vec2(56), Vec2(55), 28.0f);
  p.Fill(card, Hex(edge));
  // Covers y 2 to 104 of a card that reaches 111, so 7 pixels of the edge colour show as the foot
  // and only 1 at the top.
  p.Fill(P::RoundedBox(Vec2(56, 53), Vec2(53, 51), 26.0f), P::Vertical(Hex(top), Hex(bottom), 4, 104));
  // Ends at y = 34, within the 36 pixel slice border, so stretching the tile does not make the
  // light taller.
  p.Fill(P::RoundedBox(Vec2(56, 22), Vec2(44, 12), 12.0f), Color(1, 1, 1, 0.25f));
  return p;
}

P Hanger() {
  P p(128, 128);
  const Color ink = Color::White;
  p.Fill(P::Outline(P::Circle(Vec2(64, 30), 13), 7.0f), ink);
  // Joins the ring's foot at y = 30 + 13 = 43 to the peak of the shoulders at 52.
  p.Fill(P::Segment(Vec2(64, 43), Vec2(64, 52), 4.5f), ink);
  p.Fill(P::Polyline({{14, 92}, {64, 52}, {114, 92}}, 6.5f), ink);
  p.Fill(P::RoundedBox(Vec2(64, 96), Vec2(52, 6), 6.0f), ink);
  // The white wedge that reads as a shirt on the hanger.
  p.Fill(P::Polygon({{26, 92}, {64, 62}, {102, 92}}), Color(1, 1, 1, 0.45f));
  return p;
}

P Shop() {
  P p(128, 128);
  const Color ink = Color::White;
  // The handle is a closed ring down to y = 62; the bag, starting at 48, covers its lower part.
  p.Fill(P::Outline(P::RoundedBox(Vec2(64, 40), Vec2(20, 22), 18.0f), 7.0f), ink);
  p.Fill(P::RoundedBox(Vec2(64, 82), Vec2(44, 34), 12.0f), ink);
  p.Fill(P::Union(P::Circle(Vec2(48, 64), 5), P::Circle(Vec2(80, 64), 5)), Color(0, 0, 0, 0.25f));
  return p;
}

P Profile() {
  P p(128, 128);
  const auto head = P::RoundedBox(Vec2(64, 70), Vec2(40, 46), 38.0f);
  p.Fill(head, Color::White);
  p.Fill(P::Union(P::Circle(Vec2(50, 60), 9), P::Circle(Vec2(78, 60), 9)), Hex(0x2E2A4F));
  p.Fill(P::Union(P::Circle(Vec2(52, 57), 3), P::Circle(Vec2(80, 57), 3)), Color::White);
  // The smile is a ring clipped to y 82 to 98, which leaves just its lower arc.
  p.Fill(P::Intersect(P::Outline(P::Circle(Vec2(64, 76), 14), 4.0f),
                      P::RoundedBox(Vec2(64, 90), Vec2(16, 8), 0)),
         Hex(0x2E2A4F));
  return p;
}

P Potion() {
  P p(128, 128);
  const auto flask = P::Union(P::Circle(Vec2(64, 80), 38), P::RoundedBox(Vec2(64, 36), Vec2(14, 22), 4.0f));
  p.Fill(flask, Hex(0x3B2C6E));
  const auto glass = P::Union(P::Circle(Vec2(64, 80), 33), P::RoundedBox(Vec2(64, 36), Vec2(9, 20), 3.0f));
  p.Fill(glass, Hex(0xE6F7FF));
  // The clip box starts at y = 74, and that straight cut is the liquid's surface.
  p.Fill(P::Intersect(P::Circle(Vec2(64, 80), 33), P::RoundedBox(Vec2(64, 100), Vec2(40, 26), 0.0f)),
         P::Vertical(Hex(0xB07CFF), Hex(0x7A3CF0), 70, 114));
  p.Fill(P::RoundedBox(Vec2(64, 16), Vec2(17, 7), 3.0f), Hex(0xC98A4B));
  for (const Vec2 b : {Vec2(54, 90), Vec2(72, 98), Vec2(62, 76)})
    p.Fill(P::Circle(b, 4.5f), Color(1, 1, 1, 0.7f));
  p.Fill(P::Segment(Vec2(44, 66), Vec2(50, 56), 4.0f), Color(1, 1, 1, 0.8f));
  return p;
}

// Rays from the centre, fading out: turns slowly behind a prize.
P Burst() {
  P p(256, 256);
  const Vec2 c(128);
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // Each ray fills the middle half of its 30 degree share: ray 0 runs from 7.5 to 22.5 degrees,
    // leaving 15 degree gaps.
    const float a0 = (float(i) + 0.25f) * 6.2831853f / kRays, a1 = (float(i) + 0.75f) * 6.2831853f / kRays;
    const auto ray = P::Polygon(
        {c, c + 150.0f * Vec2(std::cos(a0), std::sin(a0)), c + 150.0f * Vec2(std::cos(a1), std::sin(a1))});
    // The rays are 150 long and cut at 124, so they end on an arc. Opacity falls from 0.9 at the
    // centre to 0.45 at 62 pixels and 0 at the rim.
    p.Fill(P::Intersect(ray, P::Circle(c, 124)), [c](Vec2 q) {
      const float d = glm::length(q - c) / 124.0f;
      return Color(1, 1, 1, 0.9f * (1.0f - d));
    });
  }
  return p;
}

}  // namespace

const Sprites& MenuSprites::Set() {
  static const Sprites set({{"focus-ring", Outline(9.0f), Vec4(42.0f)},
                            {"frame", Outline(7.0f), Vec4(42.0f)},
                            {"tile-common", Tile(0x9FE3FF, 0x5CB8F5, 0x3A8FD6), Vec4(36.0f)},
                            {"tile-legendary", Tile(0xFFD86B, 0xFF9A3D, 0xD9702A), Vec4(36.0f)},
                            {"hanger", Hanger()},
                            {"shop", Shop()},
                            {"profile", Profile()},
                            {"potion", Potion()},
                            {"burst", Burst()}});
  return set;
}

}  // namespace romp
