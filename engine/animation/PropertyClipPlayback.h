#pragma once
// The play head of one property clip on one object: applies the clip's values as time moves on and
// fires each event exactly once per pass, in time order, however large the steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/PropertyClip.h"
#include "engine/scene/Object.h"

namespace romp {

class SceneObject;

class PropertyClipPlayback {
 public:
  // Starts clip at time seconds on the objects below root and applies its values there at once. Events
  // at exactly that time fire on the next Advance.
  void Start(std::shared_ptr<const PropertyClip> clip, SceneObject& root, double time, bool loop);
  // Stops where it is; the values stay as last applied.
  void Stop();

  // True from Start until Stop or, without looping, the end of the clip.
  bool Playing() const { return playing_; }
  // Seconds into the current pass.
  double Time() const { return time_; }
  const PropertyClip* Clip() const { return clip_.get(); }

  // Moves on by delta seconds (negative counts as 0): applies the values at the new time, then fires the
  // events passed on the way. A non-looping clip ends exactly on its final values. Firing stops early when
  // an event stops or restarts this playback or when keepGoing() turns false (its object switched off).
  void Advance(double delta, const std::function<bool()>& keepGoing);

 private:
  void ApplyValues();
  void Collect(double from, double to, bool inclusive, std::vector<size_t>& out) const;

  std::shared_ptr<const PropertyClip> clip_;
  Ref<SceneObject> root_;
  std::vector<Ref<SceneObject>> targets_;  // per track, resolved at Start
  double time_ = 0.0;
  bool loop_ = false;
  bool playing_ = false;
  bool includeStart_ = false;  // the first step of a pass also fires events at its start time
  uint64_t generation_ = 0;    // bumped by Start and Stop, so a firing loop can tell it was interrupted
};

}  // namespace romp
