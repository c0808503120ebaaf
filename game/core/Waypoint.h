#pragma once
// A node of the bots' course graph. A bot heading for it aims at a point jittered within its radius,
// counts as arrived once inside that radius, and then picks one of its successors at random.
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class Waypoint : public Behaviour {
 public:
  float radius = 1.0f;                       // m, arrival radius and radius of the aim jitter; positive
  std::vector<Ref<Waypoint>> nextWaypoints;  // successors, each entry one equal chance; none: end node
  bool stopJump = false;                     // while this is a bot's target, its automatic jumps are off
  bool directionOnly = false;  // bots steer along this node's forward instead of towards its position

  // World position and horizontal-plane forward (+z) of the node's object.
  Vec3 Position() const;
  Vec3 Forward() const;

  // The successors that still exist, in list order (an entry whose node was destroyed is skipped).
  std::vector<Waypoint*> LiveSuccessors() const;

  // Its radius as a wire sphere and a line to each successor, while the debug view is on.
  void DrawDebug() const;
  void OnLateUpdate() override { DrawDebug(); }
};

}  // namespace romp
