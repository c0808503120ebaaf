/*
 * Picks the breakable doors at the round's start and steers autopiloted runners through the rows.
 * Each such runner has a Crossing that holds its row and the doorway it is heading for.
 * NextWaypointFor moves it on a row once its doorway is open, WaypointAfterGetUp picks again in
 * the same row, and RecheckWaypoint switches to a doorway opened meanwhile. After the last row the
 * base class's route takes over.
 */
#include "game/round/DoorRush.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "game/obstacles/DoorwayDoor.h"

namespace romp {

Ref<DoorRush> DoorRush::DoorRushInstance;

void DoorRush::OnCreate() {
  Minigame::OnCreate();
  DoorRushInstance = this;
  DoorRows::Instance = this;
}

void DoorRush::OnStart() {
  Minigame::OnStart();
  SetUpDoors();
}

void DoorRush::SetUpDoors() {
  for (const DoorWayGroup& row : doorWayGroups) {
    const int n = static_cast<int>(row.doorways.size());
    if (n == 0) continue;
    // The draws may coincide, so a row can get fewer breakable doorways than draws: in a row of
    // seven, 2, 2 and 5 leave just doorways 2 and 5.
    const int a = Random::Range(0, n), b = Random::Range(0, n), c = Random::Range(0, n);
    for (int j = 0; j < n; ++j) {
      Doorway* doorway = row.doorways[size_t(j)].Get();
      if (!doorway) continue;
      const bool breakable = IsBreakable(j, n, a, b, c);
      for (size_t k = 0; k < doorway->doors.size() && k < 2; ++k) {
        DoorwayDoor* door = doorway->doors[k].Get();
        if (!door) continue;
        if (breakable) {
          door->breakable = true;
          // Hanging in the frame, free to be knocked out of it.
          if (door->rb) {
            door->rb->SetUseGravity(false);
            door->rb->SetKinematic(false);
          }
          door->Owner().SetLayer(Layers::Default);
        } else {
          door->bounce = true;
        }
      }
    }
  }
}

// --- The player's autopilot ---

DoorRush::Crossing& DoorRush::CrossingOf(Player& runner) {
  // A runner is entered at row 0 without a doorway on its first request. The returned reference
  // holds only until the next runner is added, as the vector may then move.
  for (Crossing& c : crossings) {
    if (c.runner.Get() == &runner) return c;
  }
  crossings.push_back({&runner, 0, {}});
  return crossings.back();
}

Doorway* DoorRush::PickDoorway(int row) {
  if (row < 0 || row >= static_cast<int>(doorWayGroups.size())) return nullptr;
  DoorWayGroup& group = doorWayGroups[size_t(row)];
  if (Doorway* open = LastOpened(group)) return open;
  return ShuffledUnexplored(group);
}

Waypoint* DoorRush::NextWaypointFor(Player& runner, Waypoint* current) {
  Crossing& c = CrossingOf(runner);
  const int rows = static_cast<int>(doorWayGroups.size());
  if (c.row >= rows) return Minigame::NextWaypointFor(runner, current);
  // Arriving is not enough: the doorway must also be open. In three rows, passing row 2 makes the
  // row 3, for which PickDoorway returns null.
  if (c.doorway && current == c.doorway->waypoint.Get() && c.doorway->isOpened) {
    ++c.row;
    c.doorway = PickDoorway(c.row);
    // Past the last wall: on from a start node, as a bot goes on.
    if (!c.doorway) return Minigame::NextWaypointFor(runner, nullptr);
  } else if (!c.doorway || (!c.doorway->isOpened && LastOpened(doorWayGroups[size_t(c.row)]))) {
    c.doorway = PickDoorway(c.row);
  }
  return c.doorway ? c.doorway->waypoint.Get() : current;
}

Waypoint* DoorRush::WaypointAfterGetUp(Player& runner, const Vec3& position) {
  Crossing& c = CrossingOf(runner);
  if (c.row >= static_cast<int>(doorWayGroups.size())) return Minigame::WaypointAfterGetUp(runner, position);
  c.doorway = PickDoorway(c.row);
  return c.doorway ? c.doorway->waypoint.Get() : Minigame::WaypointAfterGetUp(runner, position);
}

Waypoint* DoorRush::RecheckWaypoint(Player& runner, Waypoint* current) {
  Crossing& c = CrossingOf(runner);
  if (c.row >= static_cast<int>(doorWayGroups.size()) || !c.doorway || c.doorway->isOpened) return current;
  // With no open doorway in the row the runner keeps its guess, so a check alone never makes it
  // waver.
  if (Doorway* open = LastOpened(doorWayGroups[size_t(c.row)])) c.doorway = open;
  return c.doorway->waypoint.Get();
}

}  // namespace romp
