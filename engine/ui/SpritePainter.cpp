/*
 * Draws antialiased shapes into a float RGBA canvas from signed distance functions: negative
 * inside, zero on the edge, positive outside, in pixels with y down. The factories such as Circle
 * and Polygon return such functions, and Union, Subtract, Outline and the like wrap them into new
 * ones. The Fill methods pass a shape to Paint8, which turns distance into coverage and blends
 * each pixel over what is there, so later fills lie on top. Pixels converts the result to bytes.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace romp {

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), Color(1.0f, 1.0f, 1.0f, 0.0f)) {}

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
  // Coverage scales the alpha, which is how edges become smooth.
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  Color& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  // Source-over with colours not premultiplied by alpha, hence the division by out. Alpha 0.5 over
  // 0.5 gives out 0.75, with the new colour weighing two thirds. Since a is above zero here, so is
  // out.
  const float out = a + d.a * (1.0f - a);
  const float keep = d.a * (1.0f - a);
  d.r = (c.r * a + d.r * keep) / out;
  d.g = (c.g * a + d.g * keep) / out;
  d.b = (c.b * a + d.b * keep) / out;
  d.a = out;
}

// Every distance function here moves by at most one pixel per pixel, so one sample at the middle of
// a tile tells whether the whole tile is outside the shape's reach, or deep inside it.
template <class Coverage, class Colour>
void SpritePainter::Paint8(float reach, const Distance& shape, Coverage coverage, Colour colour) {
  constexpr int kTile = 8;
  // Half a tile's diagonal, about 5.66, plus the width of the edge ramp. If the middle is farther
  // than this from the edge, no pixel of the tile can lie on the ramp. A distance function that
  // changes faster than one per pixel would break this and leave tile-shaped gaps.
  const float margin = std::sqrt(2.0f) * kTile * 0.5f + reach;
  for (int ty = 0; ty < height_; ty += kTile) {
    for (int tx = 0; tx < width_; tx += kTile) {
      const float d = shape(Vec2(float(tx) + kTile * 0.5f, float(ty) + kTile * 0.5f));
      if (d > margin) continue;
      const bool inside = d < -margin;
      for (int y = ty; y < std::min(ty + kTile, height_); ++y) {
        for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
          // Sampled at the pixel's centre, so whole coordinates are pixel borders.
          const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
          const float c = inside ? 1.0f : coverage(shape(p));
          if (c > 0.0f) Blend(x, y, colour(p), c);
        }
      }
    }
  }
}

void SpritePainter::Fill(const Distance& shape, const Paint& paint) {
  // A ramp one pixel wide, centred on the edge: distance -0.5 is full, 0 is half and 0.5 is empty.
  Paint8(1.0f, shape, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }, paint);
}

void SpritePainter::Fill(const Distance& shape, Color color) {
  Paint8(1.0f, shape, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }, [color](Vec2) { return color; });
}

void SpritePainter::FillSoft(const Distance& shape, Color color, float softness) {
  // At least one pixel, so the softest setting is never sharper than Fill and the division below
  // has no zero.
  const float s = std::max(softness, 1.0f);
  Paint8(s, shape,
         [s](float d) {
           // The ramp is s wide and centred on the edge: with s 8, distance -4 gives 1, 0 gives
           // 0.5 and 2 gives about 0.16.
           const float t = std::clamp(0.5f - d / s, 0.0f, 1.0f);
           return t * t * (3.0f - 2.0f * t);
         },
         [color](Vec2) { return color; });
}

std::vector<uint8_t> SpritePainter::Pixels() const {
  std::vector<Color> p = pixels_;
  std::vector<uint8_t> coloured(p.size());
  for (size_t i = 0; i < p.size(); ++i) coloured[i] = p[i].a > 0.0f ? 1 : 0;
  // Twice: see-through pixels next to ink take its colour, then their neighbours in turn.
  for (int pass = 0; pass < 2; ++pass) {
    // Results go into copies, so a pass reads only the previous one and the colour spreads exactly
    // one pixel.
    std::vector<Color> next = p;
    std::vector<uint8_t> nextColoured = coloured;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = size_t(y) * size_t(width_) + size_t(x);
        if (coloured[i]) continue;
        float r = 0, g = 0, b = 0, w = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = size_t(ny) * size_t(width_) + size_t(nx);
            if (!coloured[j]) continue;
            r += p[j].r, g += p[j].g, b += p[j].b, w += 1.0f;
          }
        }
        if (w > 0.0f) {
          // Alpha stays 0, so the pixel remains invisible; its colour matters only when filtering
          // mixes it with a neighbour.
          next[i] = Color(r / w, g / w, b / w, 0.0f);
          nextColoured[i] = 1;
        }
      }
    }
    p = std::move(next);
    coloured = std::move(nextColoured);
  }
  std::vector<uint8_t> out(p.size() * 4);
  for (size_t i = 0; i < p.size(); ++i) {
    const float ch[4] = {p[i].r, p[i].g, p[i].b, p[i].a};
    for (int k = 0; k < 4; ++k) out[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(ch[k], 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

SpritePainter::Distance SpritePainter::Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

SpritePainter::Distance SpritePainter::RoundedBox(Vec2 centre, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // Folds the point into one quarter and measures from the corner circle's centre. With half
    // (10, 10) and radius 3, a point 12 to the right gives q (5, -7) and distance 5 - 3 = 2; the
    // centre gives -7 - 3 = -10.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// Needs at least one vertex, and neighbouring vertices must differ, because each edge's squared
// length is a divisor. The outline closes itself from last to first and may run in either
// direction.
SpritePainter::Distance SpritePainter::Polygon(std::vector<Vec2> v) {
  // Plain floats: debug builds draw every sprite of the game at start through here.
  return [v = std::move(v)](Vec2 p) {
    const size_t n = v.size();
    // Kept squared through the loop, so only one root is taken at the end.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = p.x - v[i].x, wy = p.y - v[i].y;
      const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      const float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
      // Flips the sign for each edge crossed by a horizontal ray from p; an odd number of
      // crossings means inside. The half-open test on y counts a shared vertex once.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

// A capsule: the distance to the nearest point between a and b, less the radius. The ends must
// differ, as their squared distance is a divisor.
SpritePainter::Distance SpritePainter::Segment(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
  };
}

SpritePainter::Distance SpritePainter::Polyline(std::vector<Vec2> points, float radius) {
  std::vector<Distance> parts;
  for (size_t i = 1; i < points.size(); ++i) parts.push_back(Segment(points[i - 1], points[i], radius));
  return [parts = std::move(parts)](Vec2 p) {
    // With fewer than two points there are no parts, so the distance stays infinite and nothing is
    // painted.
    float d = INFINITY;
    for (const Distance& s : parts) d = std::min(d, s(p));
    return d;
  };
}

SpritePainter::Distance SpritePainter::Star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up, as y points down, and alternates outer and inner corners; 5 points give
    // 10 vertices 36 degrees apart.
    const float a = -1.5707963f + float(i) * 3.14159265f / float(points);
    const float r = i % 2 ? inner : outer;
    v.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(std::move(v));
}

SpritePainter::Distance SpritePainter::Union(Distance a, Distance b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

SpritePainter::Distance SpritePainter::Subtract(Distance a, Distance b) {
  // Negating b swaps its inside and outside, so the maximum is negative only inside a and outside
  // b.
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

SpritePainter::Distance SpritePainter::Intersect(Distance a, Distance b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

SpritePainter::Distance SpritePainter::Outline(Distance a, float width) {
  // The band is centred on the edge: width 4 reaches 2 pixels to each side.
  return [=](Vec2 p) { return std::abs(a(p)) - width * 0.5f; };
}

SpritePainter::Distance SpritePainter::Grow(Distance a, float r) {
  return [=](Vec2 p) { return a(p) - r; };
}

SpritePainter::Paint SpritePainter::Vertical(Color top, Color bottom, float yTop, float yBottom) {
  // With yTop 10 and yBottom 30, y 20 mixes the colours half and half. The lower limit avoids
  // dividing by zero when both heights are equal.
  return [=](Vec2 p) { return Lerp(top, bottom, (p.y - yTop) / std::max(yBottom - yTop, 1e-3f)); };
}

}  // namespace romp
