#pragma once
// Where the mixed sound goes: an SDL device, nowhere (silent), or a recording for tests. Audio owns
// the mixer and the one backend in use (see Audio::Init).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/Mixer.h"

namespace romp {

// One sound that started playing.
struct PlayRecord {
  std::string clip;         // the clip's name
  std::string source;       // the scene object of the playing source; empty for sounds without one
  float volume = 1.0f;      // the voice's volume: the source's volume times the one-shot scale
  float volumeScale = 1.0f; // the one-shot's scale (1 for a source's own clip)
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;     // PlayOneShot rather than the source's own clip
  Mixer::Group group = Mixer::Group::Effects;
  double time = 0.0;        // run time (seconds) when it started
  int64_t frame = 0;        // frame count when it started
  Mixer::VoiceId voice = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // True when the sound reaches a speaker.
  virtual bool Audible() const { return false; }
  // Frames per second the mixer renders at.
  virtual int SampleRate() const { return 48000; }
  // Starts taking sound from the mixer (a device thread may begin mixing at once).
  virtual void Attach(Mixer& /*mixer*/) {}
  // Stops taking sound; after it returns the mixer is no longer touched.
  virtual void Detach() {}
  // Before each use of the mixer on the game thread: a backend without a device moves the voices on
  // by the run time that passed, so sounds still end when they would have.
  virtual void Pump(Mixer& /*mixer*/) {}
  // A sound started.
  virtual void OnPlay(const PlayRecord& /*record*/) {}
  // A playing voice's volume or pitch changed.
  virtual void OnVoiceChanged(Mixer::VoiceId /*voice*/, float /*volume*/, float /*pitch*/) {}
};

}  // namespace romp
