#pragma once
// Draws the game's code-made pictures: shapes given by signed distance functions (pixels, negative
// inside), filled anti-aliased over one pixel, or softly for shadows, and blended one over another.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"

namespace romp {

class SpritePainter {
 public:
  using Distance = std::function<float(Vec2 p)>;  // signed distance from the shape's edge, pixels
  using Paint = std::function<Color(Vec2 p)>;     // the colour at a point

  SpritePainter(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Blends the shape over what is there (positions are pixel centres, y down).
  void Fill(const Distance& shape, const Paint& paint);
  void Fill(const Distance& shape, Color color);
  // A blurred fill: coverage fades over softness pixels across the edge.
  void FillSoft(const Distance& shape, Color color, float softness);
  // RGBA8, straight alpha; see-through pixels take the colour of their neighbours so that filtering
  // never darkens edges.
  std::vector<uint8_t> Pixels() const;

  static Distance Circle(Vec2 centre, float radius);
  static Distance RoundedBox(Vec2 centre, Vec2 halfSize, float radius);
  static Distance Polygon(std::vector<Vec2> points);
  // A thick line with round ends, radius pixels either side.
  static Distance Segment(Vec2 a, Vec2 b, float radius);
  static Distance Polyline(std::vector<Vec2> points, float radius);
  // A star of n points between the outer and inner radius, the first point straight up.
  static Distance Star(Vec2 centre, float outer, float inner, int points);
  static Distance Union(Distance a, Distance b);
  static Distance Subtract(Distance a, Distance b);
  static Distance Intersect(Distance a, Distance b);
  // The band of the given width (pixels) centred on the shape's edge.
  static Distance Outline(Distance a, float width);
  // The shape grown by r pixels, with rounded corners.
  static Distance Grow(Distance a, float r);
  // A top-to-bottom gradient between two rows.
  static Paint Vertical(Color top, Color bottom, float yTop, float yBottom);

 private:
  void Blend(int x, int y, Color c, float coverage);
  template <class Coverage, class Colour>
  void Paint8(float reach, const Distance& shape, Coverage coverage, Colour colour);
  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace romp
