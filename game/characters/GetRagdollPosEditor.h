#pragma once
// Records the standing pose of a character's ragdoll bones each frame, in the form of a skin's pose arrays.
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class GetRagdollPosEditor : public Behaviour {
 public:
  std::vector<Ref<Rigidbody>> transforms;
  std::vector<Vec3> ragdollsStartPos = std::vector<Vec3>(9, Vec3(0.0f));
  std::vector<Quat> ragdollsStartRot = std::vector<Quat>(9, kIdentityQuat);

  // After editing transforms: both arrays take its length.
  void OnValidate();
  void OnUpdate() override { Record(); }
  // Copies each bone's local pose into the element of the same index.
  void Record();
};

}  // namespace romp
