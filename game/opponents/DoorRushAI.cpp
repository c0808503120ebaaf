#include "game/opponents/DoorRushAI.h"

#include <utility>

#include "engine/core/Random.h"

namespace romp {
namespace {

DoorWayGroup* Row(int index) {
  DoorRush* course = DoorRush::DoorRushInstance.Get();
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
  DoorWayGroup* row = DoorWayGroupNow();
  if (!row) return;
  std::vector<Ref<Doorway>>& doorways = row->doorways;
  const int n = static_cast<int>(doorways.size());
  for (int k = 0; k < n; ++k) std::swap(doorways[size_t(k)], doorways[size_t(Random::Range(k, n))]);
  for (const Ref<Doorway>& d : doorways) {
    if (d && !d->isExplored) {
      HeadFor(*d);
      return;
    }
  }
}

void DoorRushAI::FindOpenedDoor() {
  DoorWayGroup* row = DoorWayGroupNow();
  if (!row) return;
  for (const Ref<Doorway>& d : row->doorways) {
    if (d && d->isOpened) HeadFor(*d);
  }
}

void DoorRushAI::GetNextWaypoint() {
  if (!DoorWayGroupNow()) {
    AI::GetNextWaypoint();
    return;
  }
  if (!currentDoorway || !currentDoorway->isOpened) return;
  ++doorWayGroupIndex;
  doorWayGroup = Row(doorWayGroupIndex) != nullptr;
  if (doorWayGroup) {
    FindRandomDoor();
    return;
  }
  currentDoorway.Reset();
  currentWaypoint.Reset();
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
    if (currentDoorway && !currentDoorway->isOpened) FindOpenedDoor();
    co_await WaitSeconds{wait};
    wait = Random::Range(0.25f, 1.0f);
  }
}

}  // namespace romp
