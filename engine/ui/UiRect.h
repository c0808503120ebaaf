#pragma once
// An axis-aligned rectangle of the UI: top-left corner and size, y downwards.
#include "engine/core/Types.h"

namespace romp {

struct UiRect {
  Vec2 min{0.0f};   // top-left corner
  Vec2 size{0.0f};  // width and height (not negative for a real rectangle)

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // Edges count as inside.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  // The overlap of two rectangles; zero size when they do not meet.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    return UiRect{lo, glm::max(hi - lo, Vec2(0.0f))};
  }
  static UiRect FromMinMax(Vec2 lo, Vec2 hi) { return UiRect{lo, hi - lo}; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace romp
