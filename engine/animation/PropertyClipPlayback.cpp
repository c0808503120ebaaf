/*
 * Moves a play head through a property clip: Start looks up each track's object once and writes
 * the values at the start time, and Advance moves the time, writes the values there and then
 * broadcasts the events it passed. Collect gathers event indices before anything fires, so
 * handlers run when time_, playing_ and the values are already settled. generation_ lets a Start
 * or Stop made by a handler reach the firing loop further up the call stack.
 */
#include "engine/animation/PropertyClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/OperationReceiver.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {
// A clip far shorter than a frame would otherwise loop without end.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

void PropertyClipPlayback::Start(std::shared_ptr<const PropertyClip> clip, SceneObject& root, double time,
                                 bool loop) {
  ++generation_;
  clip_ = std::move(clip);
  root_ = &root;
  targets_.clear();
  playing_ = clip_ != nullptr;
  if (!clip_) return;
  const double length = clip_->Length();
  // With length 0 fmod would give NaN, so looping is turned off and the clip ends on its first
  // Advance.
  loop_ = loop && length > 0.0;
  if (!std::isfinite(time) || time < 0.0) time = 0.0;
  time_ = loop_ ? std::fmod(time, length) : std::min(time, length);
  includeStart_ = true;
  targets_.reserve(clip_->TrackCount());
  for (size_t i = 0; i < clip_->TrackCount(); ++i) {
    const std::string& path = clip_->TrackPath(i);
    SceneObject* target = path.empty() ? &root : root.Find(path);
    if (!target) {
      Log::Once(LogLevel::Warning, "property-clip-path:" + clip_->Name() + ":" + path,
                "property clip \"" + clip_->Name() + "\" finds no object \"" + path + "\" under \"" +
                    root.name + "\"");
    }
    // A track without an object still takes a slot, because ApplyValues pairs targets_[i] with
    // track i.
    targets_.emplace_back(target);
  }
  ApplyValues();
}

void PropertyClipPlayback::Stop() {
  ++generation_;
  playing_ = false;
}

void PropertyClipPlayback::ApplyValues() {
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (SceneObject* t = targets_[i].Get()) clip_->ApplyTrack(i, *t, static_cast<float>(time_));
  }
}

void PropertyClipPlayback::Collect(double from, double to, bool inclusive, std::vector<size_t>& out) const {
  const auto& events = clip_->Events();
  for (size_t i = 0; i < events.size(); ++i) {
    const double t = events[i].time;
    // The start is normally left out because the step before included it: an event at 0.2 fires in
    // the step 0.1 to 0.2 and not again in 0.2 to 0.3.
    if ((inclusive ? t >= from : t > from) && t <= to) out.push_back(i);
  }
}

void PropertyClipPlayback::Advance(double delta, const std::function<bool()>& keepGoing) {
  if (!playing_ || !clip_) return;
  SceneObject* root = root_.Get();
  if (!root) {
    Stop();
    return;
  }
  // Held here: an event may start another clip and drop the last reference to this one.
  const std::shared_ptr<const PropertyClip> clip = clip_;
  const double length = clip->Length();
  if (!(delta > 0.0)) delta = 0.0;

  std::vector<size_t> fired;
  double from = time_;
  double to = from + delta;
  bool inclusive = includeStart_;
  includeStart_ = false;
  bool finished = false;
  if (!loop_) {
    if (to >= length) {
      to = length;
      finished = true;
    }
    Collect(from, to, inclusive, fired);
  } else {
    int passes = 0;
    // With length 1.0, time 0.9 and delta 1.3, to is 2.2: the passes collect 0.9 to 1.0, then 0 to
    // 1.0, and the last call below collects 0 to 0.2.
    while (to >= length && passes < kMaxPassesPerStep) {
      Collect(from, length, inclusive, fired);
      from = 0.0;
      inclusive = true;
      to -= length;
      ++passes;
    }
    // Still past the end only when the pass limit was hit; the whole passes left over are dropped
    // without firing.
    if (to >= length) to = std::fmod(to, length);
    Collect(from, to, inclusive, fired);
  }
  time_ = to;
  if (finished) playing_ = false;
  ApplyValues();

  const uint64_t generation = generation_;
  for (size_t index : fired) {
    if (generation_ != generation || !keepGoing()) return;
    const PropertyClip::Event& e = clip->Events()[index];
    if (OperationReceiver::Broadcast(*root, e.operation) == 0) {
      Log::Once(LogLevel::Warning, "property-clip-event:" + clip->Name() + ":" + e.operation,
                "no behaviour on \"" + root->name + "\" exposes \"" + e.operation + "\" for clip \"" +
                    clip->Name() + "\"");
    }
  }
}

}  // namespace romp
