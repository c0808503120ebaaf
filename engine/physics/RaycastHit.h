#pragma once
// The result of a ray cast against one collider.
#include "engine/core/Types.h"

namespace romp {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;    // the collider hit
  Rigidbody* rigidbody = nullptr;  // its body; null for a static collider
  Vec3 point{0.0f};                // world point of the hit (m)
  Vec3 normal{0.0f};               // unit world surface normal at the hit, facing the ray's origin side
  float distance = 0.0f;           // from the ray's origin to the point (m)

  // The scene object of the collider hit.
  SceneObject& Object() const;
};

}  // namespace romp
