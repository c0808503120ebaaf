#pragma once
// A bone clip: a pose as a function of clip time, for an animator state to play. The sampler runs once,
// when the clip is made, at kKeysPerSecond; playing it blends the two keys either side of the time, so a
// frame costs a few normalised lerps per bone however the pose was described (Euler angles, waves).
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Pose.h"

namespace romp {

class BoneClip {
 public:
  // Writes the pose at time seconds (0..length) into out, which starts as the rest pose.
  using Sampler = std::function<void(float time, Pose& out)>;

  // Keys taken per second of clip; a clip has at least two (its start and its end).
  static constexpr float kKeysPerSecond = 120.0f;

  BoneClip(std::string name, float length, bool loop, Sampler sampler);

  const std::string& Name() const { return name_; }
  // One cycle (looping) or the whole clip, seconds; at least a millisecond.
  float Length() const { return length_; }
  // Whether the clip cycles; a state playing it loops by default when it does.
  bool Loop() const { return loop_; }
  // The pose at time seconds: wrapped into one cycle when looping, else clamped to 0..length.
  Pose Sample(float time) const;
  // The pose at time seconds clamped to 0..length, never wrapped (for a player that wraps time itself).
  Pose SampleClamped(float time) const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  float keyTime_;           // seconds between keys
  std::vector<Pose> keys_;  // at 0, keyTime_, ..., length_
};

}  // namespace romp
