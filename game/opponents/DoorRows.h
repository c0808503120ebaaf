#pragma once
// The rows of doorways of a Door Rush course, as its bots read them: the rows in course order and the
// two ways a doorway of a row is picked. The Door Rush round derives from this and sets Instance at
// creation; like every scene-bound Instance it reads as absent once its object is gone.
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"
#include "game/obstacles/Doorway.h"

namespace romp {

// One row of doorways, side by side.
struct DoorWayGroup {
  std::vector<Ref<Doorway>> doorways;
};

class DoorRows {
 public:
  // The rows of the loaded course, if its round has set itself.
  static Ref<DoorRows> Instance;

  virtual ~DoorRows() = default;

  std::vector<DoorWayGroup> doorWayGroups;  // the rows in course order

  // Shuffles the row in place and returns its first doorway that nobody has found solid; null when
  // every one has been.
  static Doorway* ShuffledUnexplored(DoorWayGroup& row);
  // The last doorway of the row, in its current order, that is open; null when none is.
  static Doorway* LastOpened(const DoorWayGroup& row);
};

// A Ref<DoorRows> watches the component that derives from it.
inline std::shared_ptr<LifeToken> LifeTokenOf(const DoorRows& rows) {
  const auto* object = dynamic_cast<const Object*>(&rows);
  ROMP_ASSERT(object != nullptr, "door rows must be a component to be referenced");
  return object ? object->Token() : nullptr;
}

}  // namespace romp
