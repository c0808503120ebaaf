#pragma once
// The Door Rush round: rows of doorways the runners must pass one after the other. When the round
// starts, a few doorways of each row get breakable doors (one to three in a row of seven, one or two in
// any other row); every other door is solid and throws runners back.
#include <vector>

#include "game/opponents/DoorRows.h"
#include "game/obstacles/Doorway.h"
#include "game/round/Minigame.h"

namespace romp {

class DoorRush : public Minigame, public DoorRows {
 public:
  // The Door Rush driver of the loaded scene; set at creation with Minigame::Instance.
  static Ref<DoorRush> DoorRushInstance;

  void OnCreate() override;
  // The round's start, then the choice of the breakable doors.
  void OnStart() override;

  // Which doorways of a row of n are breakable, from three draws a, b and c in 0..n-1: a, b, and c
  // too in a row of exactly seven.
  static bool IsBreakable(int j, int n, int a, int b, int c) {
    return j == a || j == b || (j == c && n == 7);
  }

  // The player's autopilot crosses the rows as a bot does: through a doorway known open if there is
  // one, else a guess among those not known solid, a new guess after each throw-back; a doorway that
  // somebody breaks open meanwhile is taken up at the next check.
  Waypoint* NextWaypointFor(Player& runner, Waypoint* current) override;
  Waypoint* WaypointAfterGetUp(Player& runner, const Vec3& position) override;
  Waypoint* RecheckWaypoint(Player& runner, Waypoint* current) override;

 private:
  // Where an autopiloted runner is in the rows.
  struct Crossing {
    Ref<Player> runner;
    int row = 0;
    Ref<Doorway> doorway;
  };
  void SetUpDoors();
  Crossing& CrossingOf(Player& runner);
  Doorway* PickDoorway(int row);

  std::vector<Crossing> crossings;
};

}  // namespace romp
