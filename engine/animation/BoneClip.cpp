/*
 * Turns a sampler function into evenly spaced pose keys at construction, then answers time queries
 * by blending the two keys around the time. Sample wraps the time of a looping clip and leaves the
 * lookup to SampleClamped.
 */
#include "engine/animation/BoneClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace romp {

BoneClip::BoneClip(std::string name, float length, bool loop, Sampler sampler)
    : name_(std::move(name)), length_(std::max(length, 0.001f)), loop_(loop) {
  // Rounding up keeps the spacing at or below the nominal step: 0.51 s gives 61.2, so 62 intervals
  // and 63 keys.
  const int intervals = std::max(1, static_cast<int>(std::ceil(length_ * kKeysPerSecond)));
  keyTime_ = length_ / static_cast<float>(intervals);
  keys_.resize(static_cast<size_t>(intervals) + 1);
  for (int i = 0; i <= intervals; ++i) {
    // The last key at exactly the length, whatever the rounding of the steps.
    const float t = i == intervals ? length_ : keyTime_ * static_cast<float>(i);
    if (sampler) sampler(t, keys_[static_cast<size_t>(i)]);
  }
}

Pose BoneClip::Sample(float time) const {
  if (!std::isfinite(time)) time = 0.0f;
  return SampleClamped(loop_ ? Repeat(time, length_) : time);
}

Pose BoneClip::SampleClamped(float time) const {
  time = std::isfinite(time) ? Clamp(time, 0.0f, length_) : 0.0f;
  const float at = time / keyTime_;
  const size_t last = keys_.size() - 1;
  // At the full length the quotient can reach the last index; the min and the early return keep i
  // + 1 in range.
  const size_t i = std::min(static_cast<size_t>(at), last);
  if (i == last) return keys_[last];
  return Pose::Lerp(keys_[i], keys_[i + 1], at - static_cast<float>(i));
}

}  // namespace romp
