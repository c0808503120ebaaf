/*
 * Picks a doorway from a row by the shared explored and opened flags, skipping destroyed entries.
 */
#include "game/opponents/DoorRows.h"

#include <utility>

#include "engine/core/Random.h"

namespace romp {

Ref<DoorRows> DoorRows::Instance;

Doorway* DoorRows::ShuffledUnexplored(DoorWayGroup& row) {
  std::vector<Ref<Doorway>>& doorways = row.doorways;
  const int n = static_cast<int>(doorways.size());
  // Slot k swaps with a slot from k to n - 1, itself included, so every order is equally likely.
  for (int k = 0; k < n; ++k) std::swap(doorways[size_t(k)], doorways[size_t(Random::Range(k, n))]);
  for (const Ref<Doorway>& d : doorways) {
    if (d && !d->isExplored) return d.Get();
  }
  return nullptr;
}

Doorway* DoorRows::LastOpened(const DoorWayGroup& row) {
  Doorway* open = nullptr;
  for (const Ref<Doorway>& d : row.doorways) {
    // No early exit: a later open doorway replaces an earlier one.
    if (d && d->isOpened) open = d.Get();
  }
  return open;
}

}  // namespace romp
