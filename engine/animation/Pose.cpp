/*
 * Blends, resets and checks a fixed array of bone offsets. Each operation covers all BoneId::kMax
 * slots, whether or not a body uses them; untouched slots hold the identity and blend to it.
 */
#include "engine/animation/Pose.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace romp {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Pose::SetRotation(BoneId bone, Vec3 eulerDegrees) {
  (*this)[bone].rotation = Euler(eulerDegrees);
}

void Pose::Clear() {
  // The identity is not all zeros, since its scale is one, so the slots are filled from a default
  // BoneOffset.
  bones_.fill(BoneOffset{});
}

Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
  // Clamping rules out extrapolation: 1.5 gives b.
  t = Clamp01(t);
  Pose out;
  for (size_t i = 0; i < BoneId::kMax; ++i) {
    const BoneOffset& x = a.bones_[i];
    const BoneOffset& y = b.bones_[i];
    BoneOffset& o = out.bones_[i];
    o.position = x.position + (y.position - x.position) * t;
    o.rotation = Nlerp(x.rotation, y.rotation, t);
    o.scale = x.scale + (y.scale - x.scale) * t;
  }
  return out;
}

bool Pose::IsFinite() const {
  for (const BoneOffset& o : bones_) {
    if (!Finite(o.position) || !Finite(o.scale)) return false;
    if (!std::isfinite(o.rotation.w) || !std::isfinite(o.rotation.x) || !std::isfinite(o.rotation.y) ||
        !std::isfinite(o.rotation.z))
      return false;
  }
  return true;
}

}  // namespace romp
