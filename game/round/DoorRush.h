#pragma once
// The Door Rush round: rows of doorways the runners must pass one after the other. When the round
// starts, a few doorways of each row get breakable doors (one to three in a row of seven, one or two in
// any other row); every other door is solid and throws runners back.
#include <vector>

#include "game/round/Doorway.h"
#include "game/round/Minigame.h"

namespace romp {

// One row of doorways, side by side.
struct DoorWayGroup {
  std::vector<Ref<Doorway>> doorways;
};

class DoorRush : public Minigame {
 public:
  // The Door Rush driver of the loaded scene; set at creation with Minigame::Instance.
  static Ref<DoorRush> DoorRushInstance;

  std::vector<DoorWayGroup> doorWayGroups;  // the rows in course order

  void OnCreate() override;
  // The round's start, then the choice of the breakable doors.
  void OnStart() override;

  // Which doorways of a row of n are breakable, from three draws a, b and c in 0..n-1: a, b, and c
  // too in a row of exactly seven.
  static bool IsBreakable(int j, int n, int a, int b, int c) {
    return j == a || j == b || (j == c && n == 7);
  }

  // Shuffles the row in place and returns its first doorway that nobody has found solid; null when
  // every one has been.
  static Doorway* ShuffledUnexplored(DoorWayGroup& row);
  // The last doorway of the row, in its current order, that is open; null when none is.
  static Doorway* LastOpened(const DoorWayGroup& row);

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
