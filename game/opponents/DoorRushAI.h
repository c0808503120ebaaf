#pragma once
// The Door Rush bot: it crosses the rows of doorways one by one, heading in each row for a doorway that
// nobody has found solid, switching to one that somebody has broken open as soon as it notices, and
// moving on once its own doorway is open. After the last row it follows the ordinary waypoint graph
// from one of the round's start waypoints. What it knows of the doors is what the course's flags say.
#include "engine/time/Routine.h"
#include "game/opponents/AI.h"
#include "game/opponents/DoorRows.h"

namespace romp {

class DoorRushAI : public AI {
 public:
  // Read-outs for tests.
  int RowIndex() const { return doorWayGroupIndex; }
  bool CrossingRows() const { return DoorWayGroupNow() != nullptr; }
  Doorway* CurrentDoorway() const { return currentDoorway.Get(); }

 protected:
  void OnStart() override;
  void OnRecover() override;
  void GetNextWaypoint() override;

 private:
  // Shuffles the row and heads for the first doorway in it that nobody has found solid.
  void FindRandomDoor();
  // Heads for the last doorway of the row, in its current order, that is open.
  void FindOpenedDoor();
  void HeadFor(Doorway& doorway);
  Routine Noise();
  // The row being crossed, looked up on the course each time (the course may be gone); null once the
  // bot has passed the last row.
  DoorWayGroup* DoorWayGroupNow() const;

  bool doorWayGroup = false;  // a row is being crossed: the one at doorWayGroupIndex
  Ref<Doorway> currentDoorway;
  int doorWayGroupIndex = 0;
};

}  // namespace romp
