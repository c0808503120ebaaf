#pragma once
// A bone clip: a pose as a function of clip time, for an animator state to play.
#include <functional>
#include <string>

#include "engine/animation/Pose.h"

namespace romp {

class BoneClip {
 public:
  // Writes the pose at time seconds (0..length) into out, which starts as the rest pose.
  using Sampler = std::function<void(float time, Pose& out)>;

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
  Sampler sampler_;
};

}  // namespace romp
