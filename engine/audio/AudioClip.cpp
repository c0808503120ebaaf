/*
 * Builds clips from float or 16-bit samples, trimming them to whole frames so that frame count and
 * sample storage agree.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace romp {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(std::move(samples)) {
  ROMP_ASSERT(sampleRate > 0 && channels > 0, "a clip is made with a sample rate and at least one channel");
  // Divides by the clamped member, not the argument, so a channel count of 0 cannot divide by
  // zero. Seven stereo samples give 3 frames, and 6 samples stay.
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
  samples_.resize(static_cast<size_t>(frames_ * channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  // -32768 becomes exactly -1, 32767 just under 1.
  std::transform(samples.begin(), samples.end(), f.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(f));
}

}  // namespace romp
