#include "engine/animation/BoneClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace romp {

BoneClip::BoneClip(std::string name, float length, bool loop, Sampler sampler)
    : name_(std::move(name)), length_(std::max(length, 0.001f)), loop_(loop), sampler_(std::move(sampler)) {}

Pose BoneClip::Sample(float time) const {
  if (!std::isfinite(time)) time = 0.0f;
  return SampleClamped(loop_ ? Repeat(time, length_) : time);
}

Pose BoneClip::SampleClamped(float time) const {
  time = std::isfinite(time) ? Clamp(time, 0.0f, length_) : 0.0f;
  Pose pose;
  if (sampler_) sampler_(time, pose);
  return pose;
}

}  // namespace romp
