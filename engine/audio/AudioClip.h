#pragma once
// A sound held in memory: interleaved PCM as floats in -1..1 at its own sample rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace romp {

class AudioClip {
 public:
  // samples are interleaved frames (channels values per frame); a trailing partial frame is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // From 16-bit PCM (as read from a file or made by a tool), scaled by 1/32768.
  static std::shared_ptr<AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                              const std::vector<int16_t>& samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }  // frames per second
  int Channels() const { return channels_; }      // 1 mono, 2 stereo
  int64_t FrameCount() const { return frames_; }
  double Length() const { return static_cast<double>(frames_) / sampleRate_; }  // seconds
  const std::vector<float>& Samples() const { return samples_; }
  // Channel c of frame f; channels beyond the clip's read its last channel.
  float Sample(int64_t frame, int channel) const {
    return samples_[static_cast<size_t>(frame * channels_ + (channel < channels_ ? channel : channels_ - 1))];
  }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  int64_t frames_;
  std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace romp
