#pragma once
// The rows of blocks of a Guess Block course, as its bots read them: the rows in course order and the
// two ways a block of a row is picked. The Guess Block round derives from this and sets Instance at
// creation; like every scene-bound Instance it reads as absent once its object is gone.
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"
#include "game/obstacles/Platform.h"

namespace romp {

// One row of blocks, side by side, indexed by column.
struct PlatformGroup {
  std::vector<Ref<guessblock::Platform>> platforms;
};

class BlockRows {
 public:
  // The rows of the loaded course, if its round has set itself.
  static Ref<BlockRows> Instance;

  virtual ~BlockRows() = default;

  std::vector<PlatformGroup> platformGroups;  // the rows in course order

  // Shuffles the row in place and returns the last block in it that has not vanished; null when all
  // have.
  static guessblock::Platform* ShuffledRemaining(PlatformGroup& row);
  // The first block of the row, in its current order, known to be safe; null when none is.
  static guessblock::Platform* FirstExplored(const PlatformGroup& row);
};

// A Ref<BlockRows> watches the component that derives from it.
inline std::shared_ptr<LifeToken> LifeTokenOf(const BlockRows& rows) {
  const auto* object = dynamic_cast<const Object*>(&rows);
  ROMP_ASSERT(object != nullptr, "block rows must be a component to be referenced");
  return object ? object->Token() : nullptr;
}

}  // namespace romp
