#pragma once
// What a bot and the player's autopilot need of the round beyond what every runner needs: where the
// bots' graph begins, the nearest node, the player's runner, and how the autopilot picks its nodes on a
// course with rules of its own. The round driver derives from this and sets Instance at creation; like
// every scene-bound Instance it reads as absent once its scene is gone.
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Object.h"
#include "game/characters/RunnerRound.h"
#include "game/core/Waypoint.h"

namespace romp {

class Player;

class BotRound : public RunnerRound {
 public:
  // The round of the loaded scene, if it has set itself.
  static Ref<BotRound> Instance;

  // Where the bots' navigation begins.
  virtual const std::vector<Ref<Waypoint>>& StartWaypoints() const = 0;
  // The nearest waypoint of the course (the first of equally near ones), or null when there is none.
  virtual Waypoint* GetClosestWaypoint(const Vec3& position) const = 0;
  // The player's runner, or null.
  virtual Player* PlayerRunner() const = 0;

  // The node to head for next after arriving at current, or the first one when current is null.
  virtual Waypoint* NextWaypointFor(Player& runner, Waypoint* current) = 0;
  // The node to head for after getting up at position.
  virtual Waypoint* WaypointAfterGetUp(Player& runner, const Vec3& position) = 0;
  // The node to head for after a fall put the runner back at its checkpoint, at position.
  virtual Waypoint* WaypointAfterRespawn(Player& runner, const Vec3& position) = 0;
  // Asked now and then while heading for current: the node to head for from now on.
  virtual Waypoint* RecheckWaypoint(Player& runner, Waypoint* current) = 0;
};

}  // namespace romp
