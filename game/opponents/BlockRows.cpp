/*
 * Picks a block from a row: a random one that has not vanished, or one already marked explored.
 */
#include "game/opponents/BlockRows.h"

#include <utility>

#include "engine/core/Random.h"

namespace romp {

Ref<BlockRows> BlockRows::Instance;

// Reorders the row itself, then takes the last block not disabled in that random order; null when
// none is left.
guessblock::Platform* BlockRows::ShuffledRemaining(PlatformGroup& row) {
  std::vector<Ref<guessblock::Platform>>& blocks = row.platforms;
  const int n = static_cast<int>(blocks.size());
  for (int k = 0; k < n; ++k) std::swap(blocks[size_t(k)], blocks[size_t(Random::Range(k, n))]);
  guessblock::Platform* pick = nullptr;
  for (const Ref<guessblock::Platform>& b : blocks) {
    if (b && !b->isDisabled) pick = b.Get();
  }
  return pick;
}

guessblock::Platform* BlockRows::FirstExplored(const PlatformGroup& row) {
  for (const Ref<guessblock::Platform>& b : row.platforms) {
    if (b && b->isExplored) return b.Get();
  }
  return nullptr;
}

}  // namespace romp
