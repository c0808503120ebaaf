/*
 * Logs the plays reported to it, corrects an entry while its frame lasts, and pulls samples
 * straight from the attached mixer. Without a mixer, Render returns silence of the requested
 * length.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/time/Time.h"

namespace romp {

RecordingAudioBackend& RecordingAudioBackend::Install(Advance advance, int sampleRate) {
  auto backend = std::make_unique<RecordingAudioBackend>(advance, sampleRate);
  // Taken before the move, which leaves backend empty; the caller gets a reference, not ownership.
  RecordingAudioBackend& ref = *backend;
  Audio::Init(std::move(backend));
  return ref;
}

void RecordingAudioBackend::Pump(Mixer& mixer) {
  if (advance_ == Advance::WithRunTime) NullAudioBackend::Pump(mixer);
}

void RecordingAudioBackend::OnPlay(const PlayRecord& record) { plays_.push_back(record); }

void RecordingAudioBackend::OnVoiceChanged(Mixer::VoiceId voice, float volume, float pitch) {
  const int64_t frame = Time::FrameCount();
  // Walks back from the newest play and stops at the first from another frame, so older records
  // keep their values.
  for (auto it = plays_.rbegin(); it != plays_.rend() && it->frame == frame; ++it) {
    if (it->voice == voice) {
      it->volume = volume;
      it->pitch = pitch;
    }
  }
}

std::vector<PlayRecord> RecordingAudioBackend::PlaysOf(std::string_view clip) const {
  std::vector<PlayRecord> out;
  for (const PlayRecord& p : plays_) {
    if (p.clip == clip) out.push_back(p);
  }
  return out;
}

std::vector<float> RecordingAudioBackend::Render(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * Mixer::kChannels, 0.0f);
  if (mixer_ && frames > 0) mixer_->Mix(out.data(), frames);
  return out;
}

}  // namespace romp
