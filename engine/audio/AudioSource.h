#pragma once
// A sound emitter on a scene object: its own clip (played, stopped, looped) and any number of one-shot
// sounds over it. Volume and pitch apply at once to everything the source is playing. Sound is not
// placed in space: every source is heard at its own volume wherever it is.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class AudioSource : public Behaviour {
 public:
  using Group = Mixer::Group;

  AudioClipRef clip;            // the source's own clip, started by Play
  // Music streamed while it plays; when set, Play starts it instead of clip, always in the music group.
  AudioTrackRef track;
  bool loop = false;            // the own clip or track starts over at its end (read when Play starts it)
  bool playOnEnable = false;    // Play when the object is created or switched on (menu music)
  Group group = Group::Effects; // which volume setting applies to clip and one-shots: music or effects

  ~AudioSource() override;

  float Volume() const { return volume_; }  // 0..1, scales the own clip and every one-shot
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }    // playback speed (1 as recorded, 2 an octave up)
  void SetPitch(float pitch);

  // Starts the own clip (or track) from its beginning, cutting off the previous play of it.
  void Play();
  // Stops the own clip and every one-shot of this source.
  void Stop();
  // The own clip or track is playing (one-shots do not count).
  bool IsPlaying() const;
  // Plays a clip once over whatever plays, at Volume() * volumeScale; it follows later volume and
  // pitch changes of the source, and Play does not cut it off.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  // One-shots of this source still sounding.
  int OneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    Mixer::VoiceId voice;
    float volumeScale;
  };
  void Prune() const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  Mixer::VoiceId voice_ = 0;
  mutable std::vector<OneShot> oneShots_;
};

}  // namespace romp
