/*
 * Draws the UI's pictures from distance shapes and packs them into one atlas. Each drawing helper
 * returns a painter holding one picture, Get gathers them under their names, and the constructor
 * packs their pixels and keeps the sprites for lookup. Fills blend over earlier ones, so their
 * order within a helper is the order of the layers.
 */
#include "engine/ui/Sprites.h"

#include <cmath>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace romp {
namespace {

using P = SpritePainter;

// Red is the high byte: 0xBDBDC6 gives 189 / 255, about 0.74, for red and green and 198 / 255,
// about 0.78, for blue.
Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
               float(rgb & 0xFF) / 255.0f, alpha);
}

P RoundedPanel(int size, float radius) {
  P p(size, size);
  const float h = float(size) * 0.5f;
  // Half a size less one leaves a clear pixel on each side for the smoothed edge: at size 96 the
  // box runs from 1 to 95.
  p.Fill(P::RoundedBox(Vec2(h), Vec2(h - 1.0f), radius), Color::White);
  return p;
}

P DrawButtonPanel(int size, float radius) {
  P p(size, size);
  const float h = float(size) * 0.5f;
  const auto body = P::RoundedBox(Vec2(h), Vec2(h - 1.0f), radius);
  // A lip along the bottom: tinted, it reads as the button's darker side.
  p.Fill(body, Hex(0xBDBDC6));
  // At size 96 the white face runs from row 1 to 87 and the body to 95, so 8 rows of the darker
  // colour show below it.
  p.Fill(P::RoundedBox(Vec2(h, h - 4.0f), Vec2(h - 1.0f, h - 5.0f), radius), Color::White);
  return p;
}

P DrawPanelShadow(int size, float radius, float softness) {
  P p(size, size);
  const float h = float(size) * 0.5f;
  // The box stops softness + 2 pixels short of the edge to leave room for the blur. With a
  // softness of 12 that is 14, the margin SoftShadow adds for the default sprite, so the two must
  // change together.
  p.FillSoft(P::RoundedBox(Vec2(h), Vec2(h - softness - 2.0f), radius), Color(0, 0, 0, 0.55f),
             softness * 2.0f);
  return p;
}

P CircleSprite() {
  P p(128, 128);
  p.Fill(P::Circle(Vec2(64), 62), Color::White);
  return p;
}

P RingSprite() {
  P p(128, 128);
  // The band is centred on the radius: 56 with a width of 10 covers 51 to 61, inside the half size
  // of 64.
  p.Fill(P::Outline(P::Circle(Vec2(64), 56), 10.0f), Color::White);
  return p;
}

P StarWhite() {
  P p(128, 128);
  // A five-pointed star reaches further above its centre than below it, so the centre sits at 68
  // to balance it. Growing by 5 rounds the points.
  p.Fill(P::Grow(P::Star(Vec2(64, 68), 52, 22, 5), 5.0f), Color::White);
  return p;
}

P SparkleSprite() {
  P p(128, 128);
  // The glow goes first so that the star lies over it.
  p.FillSoft(P::Circle(Vec2(64), 20), Color(1, 1, 1, 0.5f), 16.0f);
  p.Fill(P::Grow(P::Star(Vec2(64), 58, 10, 4), 2.0f), Color::White);
  return p;
}

P CheckSprite() {
  P p(128, 128);
  p.Fill(P::Polyline({{26, 66}, {52, 92}, {102, 36}}, 11.0f), Color::White);
  return p;
}

P CrossSprite() {
  P p(128, 128);
  p.Fill(
      P::Union(P::Segment(Vec2(34, 34), Vec2(94, 94), 10.0f), P::Segment(Vec2(94, 34), Vec2(34, 94), 10.0f)),
      Color::White);
  return p;
}

P PlaySprite() {
  P p(128, 128);
  p.Fill(P::Grow(P::Polygon({{46, 32}, {98, 64}, {46, 96}}), 8.0f), Color::White);
  return p;
}

P ArrowSprite(int direction) {  // 0 right, 1 down, 2 left, 3 up
  P p(128, 128);
  std::vector<Vec2> points = {{48, 26}, {86, 64}, {48, 102}};
  // Each point turns about the picture's centre: for direction 1 the tip (86, 64) is (22, 0) from
  // it, becomes (0, 22) and lands at (64, 86), pointing down.
  for (Vec2& v : points) {
    Vec2 d = v - Vec2(64);
    for (int k = 0; k < direction; ++k) d = Vec2(-d.y, d.x);  // a quarter turn clockwise on screen
    v = Vec2(64) + d;
  }
  p.Fill(P::Polyline(points, 12.0f), Color::White);
  return p;
}

P JoystickPad() {
  P p(256, 256);
  const Vec2 c(128);
  p.Fill(P::Circle(c, 124), Color(1, 1, 1, 0.18f));
  p.Fill(P::Outline(P::Circle(c, 119), 7.0f), Color(1, 1, 1, 0.8f));
  p.Fill(P::Outline(P::Circle(c, 72), 3.0f), Color(1, 1, 1, 0.25f));
  for (int k = 0; k < 4; ++k) {
    // Quarter turns in radians; with y down, k = 1 points to the bottom. Each arrowhead lies
    // between radius 88 and 104, clear of the inner ring at 72 and the rim at 119.
    const float a = float(k) * 1.5707963f;
    const Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
    const Vec2 tip = c + dir * 104.0f, back = c + dir * 88.0f;
    p.Fill(P::Grow(P::Polygon({tip, back + side * 12.0f, back - side * 12.0f}), 2.0f), Color(1, 1, 1, 0.7f));
  }
  return p;
}

P JoystickHandle() {
  P p(128, 128);
  const Vec2 c(64);
  p.FillSoft(P::Circle(c + Vec2(0, 5), 54), Color(0, 0, 0, 0.35f), 10.0f);
  p.Fill(P::Circle(c, 54), P::Vertical(Color::White, Hex(0xDADCE6), 10, 118));
  p.Fill(P::Outline(P::Circle(c, 52), 4.0f), Hex(0xC4C7D4));
  p.Fill(P::Circle(c, 30), Hex(0xEEF0F6));
  return p;
}

}  // namespace

const Sprites& Sprites::Get() {
  // The language runs this initialiser once, even when threads meet at the first call, and the set
  // then lives until the program ends.
  static const Sprites set = [] {
    std::vector<Picture> pictures;
    const auto add = [&](std::string name, P painter, Vec4 border = Vec4(0.0f)) {
      pictures.push_back({std::move(name), std::move(painter), border});
    };
    // The border of 36 takes in the whole corner, 1 clear pixel plus a radius of 30, and leaves 96
    // - 72 = 24 pixels to stretch.
    add("panel", RoundedPanel(96, 30.0f), Vec4(36.0f));
    add("button", DrawButtonPanel(96, 30.0f), Vec4(36.0f));
    add("panel-shadow", DrawPanelShadow(128, 30.0f, 12.0f), Vec4(60.0f));
    add("circle", CircleSprite());
    add("ring", RingSprite());
    add("star-white", StarWhite());
    add("sparkle", SparkleSprite());
    add("check", CheckSprite());
    add("cross", CrossSprite());
    add("play", PlaySprite());
    add("arrow-right", ArrowSprite(0));
    add("arrow-down", ArrowSprite(1));
    add("arrow-left", ArrowSprite(2));
    add("arrow-up", ArrowSprite(3));
    add("joystick-pad", JoystickPad());
    add("joystick-handle", JoystickHandle());
    return Sprites(pictures);
  }();
  return set;
}

Sprites::Sprites(const std::vector<Picture>& pictures) {
  SpriteAtlas atlas;
  for (const Picture& p : pictures) {
    atlas.Add(p.name, p.painter.Width(), p.painter.Height(), p.painter.Pixels(), p.border);
  }
  for (auto& [name, sprite] : atlas.Build()) sprites_.emplace(name, sprite);
  // Read after Build, since the atlas has no texture before it.
  texture_ = atlas.Texture();
  // Stays null for a set without a picture of this name.
  panelShadow_ = Find("panel-shadow");
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) const {
  // The map's std::less<> compares a string_view directly, so no string is built for the lookup.
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> Sprites::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

}  // namespace romp
