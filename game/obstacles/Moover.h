#pragma once
// Course parts that shuttle back and forth along their parent's x axis, a fixed distance per physics step.
// A part with a kinematic Rigidbody is moved through it, so that it is drawn gliding between steps (and
// the runners riding it with it); other parts are moved by their transforms.
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/Rigidbody.h"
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
  // Where each part is in its parent (local): kept here, because a drawn part's transform holds its
  // pose between two steps, not the one it has in the physics world.
  std::vector<Vec3> positions;
  std::vector<Ref<Rigidbody>> bodies;
};

}  // namespace romp
