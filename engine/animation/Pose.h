#pragma once
// Per-bone offsets from an avatar's rest pose: what a bone clip produces and an animator blends.
#include <array>

#include "engine/animation/BoneId.h"
#include "engine/core/Assert.h"
#include "engine/core/Types.h"

namespace romp {

struct BoneOffset {
  Vec3 position{0.0f};            // added to the rest position, in the parent's space (metres)
  Quat rotation = kIdentityQuat;  // applied after the rest rotation, in the bone's own rest frame
  Vec3 scale{1.0f};               // multiplies the rest scale
};

class Pose {
 public:
  // Every offset is the identity: the rest pose.
  Pose() = default;

  BoneOffset& operator[](BoneId bone) {
    ROMP_ASSERT(bone.index < BoneId::kMax, "a pose has no such bone");
    return bones_[bone.index];
  }
  const BoneOffset& operator[](BoneId bone) const {
    ROMP_ASSERT(bone.index < BoneId::kMax, "a pose has no such bone");
    return bones_[bone.index];
  }

  // Rotation offset of bone from Euler angles in degrees (z, then x, then y).
  void SetRotation(BoneId bone, Vec3 eulerDegrees);
  // Back to the rest pose.
  void Clear();

  // Offsets blended from a to b by t in [0, 1] (normalised lerp for rotations).
  static Pose Lerp(const Pose& a, const Pose& b, float t);
  // True when every offset is a finite number.
  bool IsFinite() const;

 private:
  std::array<BoneOffset, BoneId::kMax> bones_{};
};

}  // namespace romp
