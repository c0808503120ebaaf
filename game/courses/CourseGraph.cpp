/*
 * Turns the nodes of a course's graph into scene objects, each placed by the kit and given a
 * Waypoint component, and joins them one way by appending to a node's list of successors.
 */
#include "game/courses/CourseGraph.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace romp {

Waypoint& CourseGraph::Node(const std::string& name, const Vec3& at, const NodeSpec& spec) {
  SceneObject& node = kit_.WaypointNode(name, at);
  node.GetTransform().localRotation = Euler(0.0f, spec.yaw, 0.0f);
  Waypoint& w = node.AddComponent<Waypoint>();
  w.radius = spec.radius;
  w.stopJump = spec.stopJump;
  w.directionOnly = spec.directionOnly;
  return w;
}

void CourseGraph::Link(Waypoint& from, std::initializer_list<Waypoint*> to) {
  // Links add to what is there, so repeats stay.
  for (Waypoint* w : to) from.nextWaypoints.emplace_back(w);
}

void CourseGraph::Chain(std::initializer_list<Waypoint*> nodes) {
  Waypoint* previous = nullptr;
  for (Waypoint* w : nodes) {
    if (previous) previous->nextWaypoints.emplace_back(w);
    previous = w;
  }
}

}  // namespace romp
