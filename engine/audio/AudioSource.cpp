/*
 * Turns a source's play, stop, volume and pitch calls into calls on voices in Audio, keeping the
 * id of its own sound in voice_ and those of its one-shots in oneShots_. Voices live in the mixer
 * and end without telling the source, so Prune drops finished one-shots later. Mixer ids count up
 * as voices start, so an old id simply reads as not playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace romp {

// Without this a looping voice would go on in the mixer with no source left to stop it.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::Prune() const {
  std::erase_if(oneShots_, [](const OneShot& s) { return !Audio::Get().IsPlaying(s.voice); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Audio& audio = Audio::Get();
  if (voice_) audio.SetVoice(voice_, volume_, pitch_);
  Prune();
  // A one-shot at scale 0.8 started at volume 0.5 sounds at 0.4 and goes to 0.8 when the volume
  // becomes 1.
  for (const OneShot& s : oneShots_) audio.SetVoice(s.voice, volume_ * s.volumeScale, pitch_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 16.0f) : 1.0f;
  Audio& audio = Audio::Get();
  if (voice_) audio.SetVoice(voice_, volume_, pitch_);
  Prune();
  for (const OneShot& s : oneShots_) audio.SetVoice(s.voice, volume_ * s.volumeScale, pitch_);
}

void AudioSource::Play() {
  Audio& audio = Audio::Get();
  if (voice_) audio.Stop(voice_);
  // Cleared first, so a source with neither track nor clip ends up not playing.
  voice_ = 0;
  PlayRecord record;
  record.source = Owner().name;
  record.volume = volume_;
  if (track) {
    record.clip = track->Name();
    Mixer::VoiceParams params{nullptr, volume_, pitch_, loop, Group::Music};
    params.stream = track->Open(loop);
    params.pausable = !Owner().RunsWhilePaused();
    voice_ = audio.Play(params, std::move(record));
    return;
  }
  if (!clip) return;
  Mixer::VoiceParams params{clip, volume_, pitch_, loop, group};
  // The game's sounds stop with the game; a pause menu's own go on.
  params.pausable = !Owner().RunsWhilePaused();
  voice_ = audio.Play(params, std::move(record));
}

void AudioSource::Stop() {
  Audio& audio = Audio::Get();
  if (voice_) audio.Stop(voice_);
  voice_ = 0;
  for (const OneShot& s : oneShots_) audio.Stop(s.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && Audio::Get().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The scale has no upper limit, so a one-shot may be louder than the source's own volume.
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  Prune();
  PlayRecord record;
  record.source = Owner().name;
  record.volume = volume_ * scale;
  record.volumeScale = scale;
  record.oneShot = true;
  Mixer::VoiceParams params{oneShot, volume_ * scale, pitch_, false, group};
  params.pausable = !Owner().RunsWhilePaused();
  const Mixer::VoiceId id = Audio::Get().Play(params, std::move(record));
  if (id) oneShots_.push_back({id, scale});
}

int AudioSource::OneShotsPlaying() const {
  Prune();
  return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace romp

