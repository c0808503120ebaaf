#pragma once
// The round driver: whether the round has started and whether its target of qualified runners is met.
// Runners read it; a scene without one is a free playground. The opening flight, the count and the
// round end are added by the round scenes.
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/Player.h"
#include "game/core/Waypoint.h"

namespace romp {

class AI;

class Minigame : public Behaviour {
 public:
  static Ref<Minigame> Instance;

  std::vector<Ref<Waypoint>> startWaypoints;  // where the bots' navigation begins
  std::vector<Ref<Waypoint>> allWaypoints;    // every waypoint, searched by GetClosestWaypoint
  Ref<Checkpoint> startCheckpoint;            // where every runner starts and first respawns
  Ref<Player> player;                         // the player's runner
  std::vector<Ref<AI>> AIPlayers;             // the bots
  int qualifiedTarget = 1;                    // runners that must reach the goal to end the round
  int qualified = 0;                          // runners that reached it so far

  // Runs before the runners, which read it at their start.
  int ExecutionOrder() const override { return -40; }
  void OnCreate() override { Instance = this; }

  bool IsGameStarted() const { return isGameStarted; }
  bool IsGameEnded() const { return qualified >= qualifiedTarget; }
  // A runner reached the goal.
  virtual void Qualified() { ++qualified; }
  // Releases the runners ("go").
  void StartRound() { isGameStarted = true; }
  // The nearest waypoint of allWaypoints (the first of equally near ones), or null when there is none.
  Waypoint* GetClosestWaypoint(const Vec3& position) const;
  // The number of runners: the bots and the player.
  int RunnerCount() const { return static_cast<int>(AIPlayers.size()) + 1; }

 protected:
  bool isGameStarted = false;
};

}  // namespace romp
