#include "engine/animation/PropertyAnimator.h"

namespace romp {

PropertyAnimator::PropertyAnimator(std::shared_ptr<const PropertyClip> clip, bool playOnEnableFlag)
    : playOnEnable(playOnEnableFlag), clip_(std::move(clip)) {}

void PropertyAnimator::SetClip(std::shared_ptr<const PropertyClip> clip) {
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
  playback_.Advance(static_cast<double>(dt) * speed, [this] { return IsActiveAndEnabled(); });
}

}  // namespace romp
