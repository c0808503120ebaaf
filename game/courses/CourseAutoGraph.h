#pragma once
// The bots' waypoint graph made from what the course kit recorded of a laid-out course, so a course
// gives its coordinates once: nodes at the start, each checkpoint, both sides of each gap with a jump
// volume, the ground pieces, the safe lanes round the hazards and the goal; a link wherever the way
// between two nodes has ground under it (or a gap a jump clears) and keeps off posts and bumpers, and
// each node leads on to the neighbours that bring a runner nearer the goal. Where two ways are about as
// good, the node forks; a way through a knocking hazard's reach costs more than its length, and where a
// fork offers a safe way beside a risky one the safe one is taken twice as often.
//
//   CourseKit kit(scene);
//   ... pieces ...
//   const AutoGraph graph = BuildAutoGraph(kit);
//   spec.startWaypoints = graph.starts;
#include <map>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"

namespace romp {

class Waypoint;

struct AutoGraph {
  std::map<std::string, Waypoint*> nodes;  // by name: a checkpoint's or the goal's node has its name
  std::vector<Waypoint*> starts;           // where bots set off from the grid
};

// Lays the graph out as waypoint nodes on the kit, after every piece of the course is built.
AutoGraph BuildAutoGraph(CourseKit& kit);

}  // namespace romp
