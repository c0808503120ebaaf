#pragma once
// A value over time shaped by keyframes joined with cubic Hermite segments.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace romp {

struct Keyframe {
  float time = 0.0f;        // key position, seconds (or any unit the user picks)
  float value = 0.0f;       // value at time
  float inTangent = 0.0f;   // slope dv/dt arriving at the key
  float outTangent = 0.0f;  // slope dv/dt leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (later duplicates of a time replace earlier ones).
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1): both tangents equal the slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Flat value between t0 and t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // Inserts key in time order, replacing a key at exactly the same time; returns its index.
  size_t AddKey(const Keyframe& key);
  // AddKey with zero tangents.
  size_t AddKey(float time, float value);
  // Removes the key at index (ignored if out of range).
  void RemoveKey(size_t index);
  // Keys sorted by time.
  const std::vector<Keyframe>& Keys() const { return keys_; }
  size_t KeyCount() const { return keys_.size(); }

  // Value at time t: Hermite between the neighbouring keys (left key's outTangent, right key's
  // inTangent), the first or last value outside the keys, 0 with no keys.
  float Evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace romp
