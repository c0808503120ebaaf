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

 private:
  void SetUpDoors();
};

}  // namespace romp
