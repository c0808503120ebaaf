#pragma once
// Course parts that shuttle back and forth along their parent's x axis, a fixed distance per physics step.
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Transform.h"
#include "game/obstacles/Obstacle.h"

namespace romp {

class Moover : public Obstacle {
 public:
  float distance = 0.0f;  // m from each part's start to its first turning point
  float speed = 0.0f;     // m per physics step (no frame time applied)
  bool reversed = false;  // first turning point at +distance instead of -distance
  bool randomStartPos = false;
  std::vector<Ref<Transform>> objsToMoove;  // a destroyed part is skipped

  void OnStart() override;
  void OnFixedUpdate() override;

  // The current turning point of each part (local position), one per non-empty part.
  const std::vector<Vec3>& Targets() const { return posToMoove; }

 private:
  std::vector<Vec3> posToMoove;
};

}  // namespace romp
