#pragma once
// Mixes any number of voices into interleaved stereo floats. Each voice plays a clip, or a stream it
// reads a chunk at a time, at its own volume and pitch (a playback-speed factor, resampled with linear
// interpolation), once or looping, in a group (music or effects) whose volume and the master volume
// scale it. Thread-safe: the audio device's thread mixes while the game thread starts and changes voices.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace romp {

class Mixer {
 public:
  using VoiceId = uint64_t;  // 0 is no voice; ids are never reused
  enum class Group : uint8_t { Music, Effects };
  static constexpr int kChannels = 2;
  static constexpr int kGroupCount = 2;
  // Volume changes and stops glide over this long, so they never click.
  static constexpr double kRampSeconds = 0.004;

  struct VoiceParams {
    AudioClipRef clip;
    float volume = 1.0f;  // linear gain, 0..1 (more is allowed and amplifies)
    float pitch = 1.0f;   // playback speed: 2 plays twice as fast and an octave up; clamped to 0..16
    bool loop = false;
    Group group = Group::Effects;
    // Played instead of clip when set; the voice owns it from Start on (one stream feeds one voice).
    // A stream that ends is rewound when loop is set.
    std::shared_ptr<AudioStream> stream{};
  };
  // Frames a stream voice reads at a time.
  static constexpr int kStreamChunk = 2048;

  explicit Mixer(int sampleRate = 48000);

  int SampleRate() const;  // output frames per second
  void SetSampleRate(int sampleRate);

  // Starts a voice at the clip's (or stream's) start; 0 for an empty or missing clip and no stream.
  VoiceId Start(const VoiceParams& params);
  // Fades the voice out over kRampSeconds; it no longer counts as playing.
  void Stop(VoiceId id);
  void StopAll();
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  // False once the voice has finished, was stopped, or never existed.
  bool IsPlaying(VoiceId id) const;
  // Seconds into the voice's clip (for a stream: seconds read since it started); 0 for a voice that is
  // not playing.
  double Position(VoiceId id) const;
  // Voices still playing (stopped voices that are fading out do not count).
  int PlayingCount() const;

  void SetMasterVolume(float volume);
  void SetGroupVolume(Group group, float volume);
  float MasterVolume() const;
  float GroupVolume(Group group) const;

  // Writes frames of interleaved stereo into out (2 * frames floats), overwriting it. The sum is not
  // limited; the device backend keeps it within -1..1.
  void Mix(float* out, int frames);
  // Moves every voice on by frames without making sound (a run without a device).
  void Advance(int64_t frames);

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    double position;  // clip frames
    float volume;     // target gain
    float gain;       // current gain, gliding towards volume
    float pitch;
    bool loop;
    Group group;
    bool stopping;
    // A stream voice: position counts stream frames since the start, across rewinds; buffer holds the
    // frames from bufferStart on.
    std::shared_ptr<AudioStream> stream{};
    std::vector<float> buffer{};
    int64_t bufferStart = 0;
    int64_t bufferFrames = 0;
    bool streamEnded = false;
  };
  Voice* Find(VoiceId id);
  // Reads on until the stream voice holds frame; false when the stream ended before it.
  static bool HaveStreamFrame(Voice& v, int64_t frame);
  static void MixStream(Voice& v, float* out, int frames, float groupGain, int outputRate, float rampStep);
  static void AdvanceStream(Voice& v, int64_t frames, int outputRate);
  const Voice* Find(VoiceId id) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  int sampleRate_;
  float master_ = 1.0f;
  std::array<float, kGroupCount> groups_{1.0f, 1.0f};
};

}  // namespace romp
