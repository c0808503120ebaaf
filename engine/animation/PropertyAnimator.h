#pragma once
// Plays one property clip on its object, once or looping (as the clip says), from its start each time
// it is enabled (playOnEnable) or Play() is called. A tile that is switched on to fall, a banner whose
// show animation ends by switching its own object off, use this. Named triggers start other clips: a
// gift box plays its closed clip when shown and its opening clip on the trigger "Open".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // The clip playing or last played: the own clip or a trigger's; null before the first play.
  const PropertyClip* CurrentClip() const { return playback_.Clip(); }

  // Makes name a trigger that plays clip from its start (a later trigger of that name replaces it).
  void AddTrigger(std::string name, std::shared_ptr<const PropertyClip> clip);
  bool HasTrigger(std::string_view name) const;
  // Sets a trigger: its clip starts at the next animation step on an active object (in this frame when
  // set before the animators run), and the trigger is cleared. One trigger waits at a time: setting
  // another before then replaces it. An unknown name is ignored (logged once).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Play from the start whenever this component becomes enabled on an active object.
  bool playOnEnable = true;
  // Playback rate factor (1 = as keyed).
  float speed = 1.0f;

  void Advance(float dt) override;
  void OnEnable() override;

 private:
  struct Trigger {
    std::string name;
    std::shared_ptr<const PropertyClip> clip;
  };
  int FindTrigger(std::string_view name) const;

  std::shared_ptr<const PropertyClip> clip_;
  PropertyClipPlayback playback_;
  std::vector<Trigger> triggers_;
  int pending_ = -1;  // the trigger waiting for the next step
};

}  // namespace romp
