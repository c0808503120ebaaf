#include "game/round/Minigame.h"

#include <limits>

namespace romp {

Ref<Minigame> Minigame::Instance;

Waypoint* Minigame::GetClosestWaypoint(const Vec3& position) const {
  Waypoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<Waypoint>& ref : allWaypoints) {
    Waypoint* w = ref.Get();
    if (!w) continue;
    const Vec3 d = w->Position() - position;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = w;
    }
  }
  return best;
}

}  // namespace romp
