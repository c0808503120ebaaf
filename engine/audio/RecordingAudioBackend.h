#pragma once
// For tests: lists every sound played with its clip, volume and pitch, and renders the mix on demand.
#include <memory>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace romp {

class RecordingAudioBackend : public NullAudioBackend {
 public:
  enum class Advance : uint8_t {
    WithRunTime,  // voices move on with the run time, as without a device (default)
    Manual,       // voices move only through Render, for checking samples
  };

  explicit RecordingAudioBackend(Advance advance = Advance::WithRunTime, int sampleRate = 48000)
      : advance_(advance), sampleRate_(sampleRate) {}

  // Makes a recording backend the one in use (Audio::Init) and returns it.
  static RecordingAudioBackend& Install(Advance advance = Advance::WithRunTime, int sampleRate = 48000);

  std::string_view Name() const override { return "recording"; }
  int SampleRate() const override { return sampleRate_; }
  void Attach(Mixer& mixer) override { mixer_ = &mixer; }
  void Detach() override { mixer_ = nullptr; }
  void Pump(Mixer& mixer) override;
  void OnPlay(const PlayRecord& record) override;
  // Keeps the record of a sound true to the frame it started in: a pitch set right after the play
  // (in the same frame) is the pitch it is heard at.
  void OnVoiceChanged(Mixer::VoiceId voice, float volume, float pitch) override;

  // Every sound started since the last Clear, in order.
  const std::vector<PlayRecord>& Plays() const { return plays_; }
  // The plays of one clip.
  std::vector<PlayRecord> PlaysOf(std::string_view clip) const;
  void Clear() { plays_.clear(); }
  // Mixes the next frames of sound: interleaved stereo, 2 * frames floats, not limited.
  std::vector<float> Render(int frames);

 private:
  Advance advance_;
  int sampleRate_;
  Mixer* mixer_ = nullptr;
  std::vector<PlayRecord> plays_;
};

}  // namespace romp
