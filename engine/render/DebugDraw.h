#pragma once
// Lines drawn over the 3D view for one frame while the debug view is on (F3 in development builds).
// Whoever draws (physics colliders, paths) adds its lines every frame; the renderer clears them
// after each frame.
#include <vector>

#include "engine/core/DebugLine.h"
#include "engine/core/Types.h"

namespace romp {

class DebugDraw {
 public:
  // Adds a line to this frame's list; does nothing while the debug view is off.
  static void Line(const Vec3& from, const Vec3& to, const Vec4& color = Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  // Twelve edges of a box given by its centre, half extents and rotation.
  static void Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, const Vec4& color);
  // A wire sphere: three circles about the world axes.
  static void Sphere(const Vec3& center, float radius, const Vec4& color, int segments = 24);

  // The debug view is on: lines are collected and drawn.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  // Whether the debug view may be switched on from the keyboard (development builds only).
  static bool Available();

  static const std::vector<DebugLine>& Lines();
  static void Clear();
};

}  // namespace romp
