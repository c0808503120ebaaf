/*
 * Paints one small picture per kit piece from simple shapes and packs them into a sprite atlas.
 * The work is done once, on the first lookup: Set runs Icon for each name in its list, builds the
 * atlas and keeps the sprites in a static map. Find then only looks a name up and hands out the
 * picture called other for names that are not in the list.
 */
#include "game/editor/EditorIcons.h"

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace romp {
namespace {

using P = SpritePainter;
// The shapes in Icon use fixed pixel coordinates made for this side, with (32, 32) as the middle,
// so another side means redrawing them.
constexpr int kSide = 64;

const Color kGrass = Color::FromHex(0x8EDB8AFF), kLilac = Color::FromHex(0xB7A8E8FF),
            kPeach = Color::FromHex(0xFFC9A8FF), kRose = Color::FromHex(0xFF6F86FF),
            kButter = Color::FromHex(0xFFD966FF), kMint = Color::FromHex(0x7FE0C0FF),
            kInk = Color::FromHex(0x4B3A6EFF), kSky = Color::FromHex(0x8CCBFFFF);

// Later fills are painted over earlier ones, so the order of calls within a branch matters: the
// bumper's small disc would vanish under the large one if the two were swapped. A name that no
// branch knows gets a plain rounded square.
P Icon(const std::string& piece) {
  P p(kSide, kSide);
  const Vec2 c(32.0f, 32.0f);
  if (piece == "island") {
    p.Fill(P::RoundedBox(Vec2(32, 38), Vec2(26, 10), 6), kLilac);
    p.Fill(P::RoundedBox(Vec2(32, 30), Vec2(26, 10), 6), kGrass);
  } else if (piece == "block" || piece == "box") {
    p.Fill(P::RoundedBox(c, Vec2(18, 18), 4), piece == "block" ? kPeach : kSky);
  } else if (piece == "ramp") {
    p.Fill(P::Polygon({{8, 52}, {56, 52}, {56, 16}}), kPeach);
  } else if (piece == "checkpoint") {
    p.Fill(P::Segment(Vec2(20, 10), Vec2(20, 56), 3), kInk);
    p.Fill(P::Polygon({{22, 10}, {52, 20}, {22, 30}}), kMint);
  } else if (piece == "goal") {
    p.Fill(P::Segment(Vec2(14, 56), Vec2(14, 14), 5), kButter);
    p.Fill(P::Segment(Vec2(50, 56), Vec2(50, 14), 5), kButter);
    p.Fill(P::Segment(Vec2(14, 14), Vec2(50, 14), 5), kRose);
  } else if (piece == "jumpVolume") {
    p.Fill(P::Polyline({{10, 50}, {32, 18}, {54, 50}}, 4), kSky);
  } else if (piece == "startGrid") {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) p.Fill(P::Circle(Vec2(16.0f + 16.0f * i, 16.0f + 16.0f * j), 5), kInk);
  } else if (piece == "sweeper") {
    p.Fill(P::Segment(Vec2(8, 32), Vec2(56, 32), 4), kRose);
    p.Fill(P::Circle(c, 7), kButter);
  } else if (piece == "shuttle") {
    p.Fill(P::RoundedBox(c, Vec2(14, 8), 3), kMint);
    p.Fill(P::Polyline({{6, 32}, {14, 26}}, 2), kInk);
    p.Fill(P::Polyline({{58, 32}, {50, 26}}, 2), kInk);
  } else if (piece == "seesaw") {
    p.Fill(P::Polygon({{26, 52}, {38, 52}, {32, 38}}), kLilac);
    p.Fill(P::Segment(Vec2(8, 42), Vec2(56, 30), 4), kMint);
  } else if (piece == "bumper") {
    p.Fill(P::Circle(c, 20), kRose);
    p.Fill(P::Circle(c, 9), kButter);
  } else if (piece == "pusher") {
    p.Fill(P::RoundedBox(Vec2(24, 32), Vec2(8, 20), 3), kRose);
    p.Fill(P::Polygon({{38, 22}, {56, 32}, {38, 42}}), kInk);
  } else if (piece == "cannon") {
    p.Fill(P::Segment(Vec2(18, 44), Vec2(48, 22), 9), kInk);
    p.Fill(P::Circle(Vec2(20, 48), 9), kLilac);
  } else if (piece == "tiles") {
    // Odd rows shift right by 9, half the spacing of 18, so the discs sit staggered; the colour
    // alternates with i + j.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        p.Fill(P::Circle(Vec2(14.0f + 18.0f * i + (j % 2) * 9.0f, 14.0f + 16.0f * j), 8), (i + j) % 2 ? kRose : kMint);
  } else if (piece == "doorRow") {
    for (int i = 0; i < 3; ++i) p.Fill(P::RoundedBox(Vec2(14.0f + 18.0f * i, 34), Vec2(6, 18), 2), i == 1 ? kRose : kSky);
  } else if (piece == "blockRow") {
    for (int i = 0; i < 3; ++i) p.Fill(P::RoundedBox(Vec2(12.0f + 20.0f * i, 34), Vec2(8, 8), 2), i == 1 ? kButter : kPeach);
  } else if (piece == "marker") {
    p.Fill(P::Star(c, 24, 10, 5), kButter);
  } else if (piece == "grove") {
    p.Fill(P::Segment(Vec2(32, 58), Vec2(32, 36), 4), kInk);
    p.Fill(P::Circle(Vec2(32, 26), 18), kGrass);
  } else {
    p.Fill(P::RoundedBox(c, Vec2(22, 22), 6), kLilac);
  }
  return p;
}

const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Set() {
  static const auto sprites = [] {
    SpriteAtlas atlas;
    // A new piece needs its name here as well as a branch in Icon; with the branch alone, Find
    // would give it the picture of other.
    for (const char* piece : {"island", "block", "box", "ramp", "checkpoint", "goal", "jumpVolume", "startGrid",
                              "sweeper", "shuttle", "seesaw", "bumper", "pusher", "cannon", "tiles", "doorRow",
                              "blockRow", "marker", "grove", "other"}) {
      const P icon = Icon(piece);
      atlas.Add(piece, icon.Width(), icon.Height(), icon.Pixels());
    }
    const auto built = atlas.Build();
    // Copied into a map ordered by std::less<> so that Find can search by string_view without
    // making a string first.
    return std::map<std::string, std::shared_ptr<Sprite>, std::less<>>(built.begin(), built.end());
  }();
  return sprites;
}

}  // namespace

std::shared_ptr<Sprite> EditorIcons::Find(std::string_view piece) {
  const auto& set = Set();
  const auto it = set.find(piece);
  // at throws when the key is missing, so other has to stay in the list in Set.
  return it != set.end() ? it->second : set.at("other");
}

}  // namespace romp
