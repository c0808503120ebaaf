#pragma once
// A floating marker that bobs up and down and spins one of its parts.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class Pointer : public Behaviour {
 public:
  Ref<Transform> fan;          // the part that spins
  Vec3 rotationSpeed{0.0f};    // degrees per second about the fan's own axes
  float moveSpeed = 0.0f;      // radians per second of the bobbing phase
  float moveMagnitude = 0.0f;  // m, amplitude of the bobbing

  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec3 startPos{0.0f};
};

}  // namespace romp
