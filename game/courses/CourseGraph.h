#pragma once
// The bots' waypoint graph of a course, laid out on the course kit's waypoint nodes: one node per
// decision (a turn, the edge before a gap, a platform, a branch), linked towards the goal.
//
//   CourseGraph graph(kit);
//   Waypoint& gap = graph.Node("GapEdge", Vec3(0, 0, 40), {.radius = 3.0f});
//   Waypoint& far = graph.Node("FarSide", Vec3(0, 0, 48), {.radius = 3.0f});
//   Waypoint& left = graph.Node("Left", Vec3(-6, 0, 60), {.radius = 1.5f, .stopJump = true});
//   CourseGraph::Link(gap, {&far});
//   CourseGraph::Link(far, {&left, &right});  // a branch: each successor one equal chance
#include <initializer_list>
#include <string>

#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"
#include "game/core/Waypoint.h"

namespace romp {

struct NodeSpec {
  float radius = 2.0f;         // m: about half the lane's width, 1-1.5 m on beams and platforms
  bool stopJump = false;       // no automatic jumps while this is a bot's target
  bool directionOnly = false;  // bots run along yaw instead of converging on the node
  float yaw = 0.0f;            // degrees, the node's forward (0 is +z)
};

class CourseGraph {
 public:
  explicit CourseGraph(CourseKit& kit) : kit_(kit) {}

  // A node with its feet-height position at (world).
  Waypoint& Node(const std::string& name, const Vec3& at, const NodeSpec& spec = {});
  // Adds each of to as a successor of from.
  static void Link(Waypoint& from, std::initializer_list<Waypoint*> to);
  // Links each node to the one after it: a single lane.
  static void Chain(std::initializer_list<Waypoint*> nodes);

 private:
  CourseKit& kit_;
};

}  // namespace romp
