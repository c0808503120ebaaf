/*
 * Reads a course node's pose from its transform and narrows its successor list to the nodes that
 * still exist, which the debug drawing also uses.
 */
#include "game/core/Waypoint.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"

namespace romp {

Vec3 Waypoint::Position() const {
  return GetTransform().Position();
}

Vec3 Waypoint::Forward() const {
  return GetTransform().Forward();
}

std::vector<Waypoint*> Waypoint::LiveSuccessors() const {
  std::vector<Waypoint*> out;
  out.reserve(nextWaypoints.size());
  for (const Ref<Waypoint>& next : nextWaypoints) {
    // A node listed twice stays in twice, which keeps its doubled chance in a random pick.
    if (Waypoint* w = next.Get()) out.push_back(w);
  }
  return out;
}

void Waypoint::DrawDebug() const {
  if (!DebugDraw::Enabled()) return;
  const Vec3 at = Position();
  DebugDraw::Sphere(at, radius, Vec4(1.0f, 0.2f, 0.2f, 1.0f));
  for (const Waypoint* next : LiveSuccessors())
    DebugDraw::Line(at, next->Position(), Vec4(1.0f, 0.85f, 0.2f, 1.0f));
}

}  // namespace romp
