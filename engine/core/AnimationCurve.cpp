/*
 * Holds keyframes in a vector kept sorted by time and samples it as a piecewise cubic.
 * Construction, including the preset shapes, goes through AddKey, which finds each slot by binary
 * search, so no separate sort is needed. Evaluate relies on that order to find the segment around
 * t, and on equal times being merged at insertion so that a segment has a non-zero length.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <iterator>

namespace romp {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With t0 == t1 the second key replaces the first, leaving one key of value v1.
  const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    // Inserting can reallocate the vector, so the iterator is taken afresh before the index is
    // computed from it.
    it = keys_.insert(it, key);
  }
  return size_t(std::distance(keys_.begin(), it));
}

size_t AnimationCurve::AddKey(float time, float value) {
  return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

void AnimationCurve::RemoveKey(size_t index) {
  if (index < keys_.size()) keys_.erase(keys_.begin() + std::ptrdiff_t(index));
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; it exists and is not the first key given the checks above.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k0 = *std::prev(right);
  const Keyframe& k1 = *right;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by dt. With
  // flat keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and the result 1.5625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace romp
