/*
 * Steers a bot through rows of doorways, then hands it to the base class's waypoint walk. Choosing
 * a doorway also sets currentWaypoint, which is how a choice reaches the base class.
 * GetNextWaypoint moves on to the next row, while the Noise routine keeps looking for an opened
 * doorway.
 */
#include "game/opponents/DoorRushAI.h"

#include "engine/core/Random.h"

namespace romp {
namespace {

DoorWayGroup* Row(int index) {
  DoorRows* course = DoorRows::Instance.Get();
  if (!course || index < 0 || index >= static_cast<int>(course->doorWayGroups.size())) return nullptr;
  return &course->doorWayGroups[size_t(index)];
}

}  // namespace

DoorWayGroup* DoorRushAI::DoorWayGroupNow() const {
  return doorWayGroup ? Row(doorWayGroupIndex) : nullptr;
}

void DoorRushAI::OnStart() {
  doorWayGroup = Row(doorWayGroupIndex) != nullptr;
  FindRandomDoor();
  StartRoutine(Noise());
  AI::OnStart();
}

void DoorRushAI::HeadFor(Doorway& doorway) {
  currentDoorway = &doorway;
  currentWaypoint = doorway.waypoint;
}

void DoorRushAI::FindRandomDoor() {
  if (DoorWayGroup* row = DoorWayGroupNow()) {
    if (Doorway* d = DoorRows::ShuffledUnexplored(*row)) HeadFor(*d);
  }
}

void DoorRushAI::FindOpenedDoor() {
  if (DoorWayGroup* row = DoorWayGroupNow()) {
    if (Doorway* d = DoorRows::LastOpened(*row)) HeadFor(*d);
  }
}

void DoorRushAI::GetNextWaypoint() {
  if (!DoorWayGroupNow()) {
    AI::GetNextWaypoint();
    return;
  }
  // Until its doorway is open the bot keeps its target and its row.
  if (!currentDoorway || !currentDoorway->isOpened) return;
  ++doorWayGroupIndex;
  doorWayGroup = Row(doorWayGroupIndex) != nullptr;
  if (doorWayGroup) {
    FindRandomDoor();
    return;
  }
  currentDoorway.Reset();
  currentWaypoint.Reset();
  // Goes one level deep at most: doorWayGroup is false now, so the call takes the base class
  // branch.
  GetNextWaypoint();
}

void DoorRushAI::OnRecover() {
  if (DoorWayGroupNow()) {
    FindRandomDoor();
  } else {
    AI::OnRecover();
  }
}

Routine DoorRushAI::Noise() {
  float wait = 0.5f;
  while (true) {
    if (!DoorWayGroupNow()) co_return;
    // When no doorway of the row is open, this leaves the current target as it is.
    if (currentDoorway && !currentDoorway->isOpened) FindOpenedDoor();
    co_await WaitSeconds{wait};
    wait = Random::Range(0.25f, 1.0f);
  }
}

}  // namespace romp
