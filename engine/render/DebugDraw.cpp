/*
 * Collects coloured lines in one list shared by the whole program, for the renderer to draw and
 * then clear. Boxes and spheres are broken down into single lines, so Line is the one place that
 * adds to the list. While the switch is off nothing is added, which lets callers draw without
 * checking it first.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace romp {
namespace {
struct State {
  std::vector<DebugLine> lines;
  bool enabled = false;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& S() {
  static State state;
  return state;
}
}  // namespace

void DebugDraw::Line(const Vec3& from, const Vec3& to, const Vec4& color) {
  if (S().enabled) S().lines.push_back({from, to, color});
}

void DebugDraw::Box(const Vec3& center, const Vec3& h, const Quat& rotation, const Vec4& color) {
  if (!S().enabled) return;
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the sign on each axis: corner 5 (binary 101) is at +x, -y, +z.
    const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    c[i] = center + rotation * local;
  }
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      // Joins a corner to those with one more bit set, so each of the 12 edges is drawn once:
      // corner 0 starts three, corner 7 none.
      if (!(i & bit)) Line(c[i], c[i | bit], color);
    }
  }
}

void DebugDraw::Sphere(const Vec3& center, float radius, const Vec4& color, int segments) {
  // Fewer than three segments cannot form a closed outline, so nothing is drawn. The default of 24
  // makes 72 lines.
  if (!S().enabled || segments < 3) return;
  const float step = 6.28318530718f / float(segments);
  for (int axis = 0; axis < 3; ++axis) {
    auto point = [&](int i) {
      const float a = step * float(i), c = std::cos(a) * radius, s = std::sin(a) * radius;
      if (axis == 0) return center + Vec3(0.0f, c, s);
      if (axis == 1) return center + Vec3(c, 0.0f, s);
      return center + Vec3(c, s, 0.0f);
    };
    // The last line ends at point(segments), a full turn, which closes the circle.
    for (int i = 0; i < segments; ++i) Line(point(i), point(i + 1), color);
  }
}

bool DebugDraw::Enabled() {
  return S().enabled;
}

void DebugDraw::SetEnabled(bool enabled) {
  S().enabled = enabled;
  // Lines already collected go too, so none are left over when the view is switched on again.
  if (!enabled) S().lines.clear();
}

bool DebugDraw::Available() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// Refers to the live list: adding lines or clearing it changes what the caller sees.
const std::vector<DebugLine>& DebugDraw::Lines() {
  return S().lines;
}
void DebugDraw::Clear() {
  S().lines.clear();
}

}  // namespace romp
