/*
 * Feeds one playback object from two sources: the component's own clip, started by Play or
 * OnEnable, and trigger clips, started in Advance. SetTrigger only records an index in pending_,
 * which the next Advance consumes.
 */
#include "engine/animation/PropertyAnimator.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace romp {

PropertyAnimator::PropertyAnimator(std::shared_ptr<const PropertyClip> clip, bool playOnEnableFlag)
    : playOnEnable(playOnEnableFlag), clip_(std::move(clip)) {}

void PropertyAnimator::SetClip(std::shared_ptr<const PropertyClip> clip) {
  // This also stops a running trigger clip, but a trigger still waiting in pending_ stays set and
  // starts at the next step.
  playback_.Stop();
  clip_ = std::move(clip);
}

void PropertyAnimator::Play(float time) {
  if (!clip_) return;
  playback_.Start(clip_, Owner(), time, clip_->Loop());
}

void PropertyAnimator::Stop() {
  playback_.Stop();
}

void PropertyAnimator::OnEnable() {
  if (playOnEnable) Play();
}

void PropertyAnimator::Advance(float dt) {
  if (pending_ >= 0) {
    const Trigger& t = triggers_[static_cast<size_t>(pending_)];
    // Cleared before Start, so a trigger set by code that Start runs is kept for the next step.
    pending_ = -1;
    // A trigger with a null clip is used up without touching the current playback.
    if (t.clip) playback_.Start(t.clip, Owner(), 0.0, t.clip->Loop());
  }
  playback_.Advance(static_cast<double>(dt) * speed, [this] { return IsActiveAndEnabled(); });
}

int PropertyAnimator::FindTrigger(std::string_view name) const {
  for (size_t i = 0; i < triggers_.size(); ++i) {
    if (triggers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void PropertyAnimator::AddTrigger(std::string name, std::shared_ptr<const PropertyClip> clip) {
  if (const int i = FindTrigger(name); i >= 0) {
    // Replacing in place keeps the indices stable, so pending_ still names the same trigger and
    // will start the new clip.
    triggers_[static_cast<size_t>(i)].clip = std::move(clip);
    return;
  }
  triggers_.push_back({std::move(name), std::move(clip)});
}

bool PropertyAnimator::HasTrigger(std::string_view name) const { return FindTrigger(name) >= 0; }

void PropertyAnimator::SetTrigger(std::string_view name) {
  const int i = FindTrigger(name);
  if (i < 0) {
    const std::string n(name);
    Log::Once(LogLevel::Warning, "property-trigger:" + Owner().name + ":" + n,
              "property animator on \"" + Owner().name + "\" has no trigger \"" + n + "\"");
    return;
  }
  pending_ = i;
}

void PropertyAnimator::ResetTrigger(std::string_view name) {
  if (pending_ >= 0 && FindTrigger(name) == pending_) pending_ = -1;
}

bool PropertyAnimator::IsTriggerSet(std::string_view name) const {
  // An unknown name gives -1, which would match an idle pending_ without the first test.
  return pending_ >= 0 && FindTrigger(name) == pending_;
}

}  // namespace romp
