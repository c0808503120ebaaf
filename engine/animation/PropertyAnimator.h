#pragma once
// Plays one property clip on its object, once or looping (as the clip says), from its start each time
// it is enabled (playOnEnable) or Play() is called. A tile that is switched on to fall, a banner whose
// show animation ends by switching its own object off, use this.
#include <memory>

#include "engine/animation/AnimationBehaviour.h"
#include "engine/animation/PropertyClip.h"
#include "engine/animation/PropertyClipPlayback.h"

namespace romp {

class PropertyAnimator : public AnimationBehaviour {
 public:
  PropertyAnimator() = default;
  explicit PropertyAnimator(std::shared_ptr<const PropertyClip> clip, bool playOnEnable = true);

  // The clip to play; setting it stops the current one.
  void SetClip(std::shared_ptr<const PropertyClip> clip);
  const PropertyClip* Clip() const { return clip_.get(); }

  // Starts the clip over from time seconds, applying its values there at once.
  void Play(float time = 0.0f);
  // Stops where it is; values stay as last applied.
  void Stop();
  // True while the clip is running (a non-looping clip stops at its end).
  bool IsPlaying() const { return playback_.Playing(); }
  // Seconds into the current pass.
  float CurrentTime() const { return static_cast<float>(playback_.Time()); }

  // Play from the start whenever this component becomes enabled on an active object.
  bool playOnEnable = true;
  // Playback rate factor (1 = as keyed).
  float speed = 1.0f;

  void Advance(float dt) override;
  void OnEnable() override;

 private:
  std::shared_ptr<const PropertyClip> clip_;
  PropertyClipPlayback playback_;
};

}  // namespace romp
