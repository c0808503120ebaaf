/*
 * Ties the mixer, one backend and the named clips together behind a single instance built on first
 * use. A play runs through Pump, then Mixer::Start, then the backend's OnPlay, which is called
 * only for voices that really started. The mixer keeps the voices itself, which is why they
 * outlive a change of backend in Init.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

namespace romp {

Audio& Audio::Get() {
  static Audio audio;
  return audio;
}

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {
  backend_->Attach(mixer_);
  mixer_.SetSampleRate(backend_->SampleRate());
  ApplySettings();
}

Audio::~Audio() {
  backend_->Detach();
}

void Audio::Init(std::unique_ptr<AudioBackend> backend) {
  Audio& a = Get();
  a.backend_->Detach();
  a.backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  a.mixer_.SetSampleRate(a.backend_->SampleRate());
  a.ApplySettings();
  // Attach comes last because a device thread may begin mixing at once, and the rate and volumes
  // have to be in place by then.
  a.backend_->Attach(a.mixer_);
}

void Audio::Shutdown() {
  Audio& a = Get();
  a.mixer_.StopAll();
  // StopAll only marks the voices; Advance erases marked ones whatever the positive frame count,
  // so 1 is enough.
  a.mixer_.Advance(1);  // drops the stopped voices at once
  Init(nullptr);
}

void Audio::ApplySettings() {
  const Settings& s = Settings::Get();
  mixer_.SetMasterVolume(s.masterVolume);
  mixer_.SetGroupVolume(Mixer::Group::Music, s.musicVolume);
  mixer_.SetGroupVolume(Mixer::Group::Effects, s.effectsVolume);
}

AudioClipRef Audio::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto recipe = recipes_.find(name);
  // A recipe that gives null is not remembered, so it runs again on the next call.
  AudioClipRef made = recipe != recipes_.end() ? recipe->second() : nullptr;
  if (!made) {
    Log::Once(LogLevel::Warning, "audio-clip-" + name, "no sound named '" + name + "'");
    return nullptr;
  }
  clips_[name] = made;
  return made;
}

void Audio::RegisterClip(AudioClipRef clip) {
  // std::move is only a cast here, so Name() is read before the assignment empties clip.
  if (clip) clips_[clip->Name()] = std::move(clip);
}

void Audio::RegisterRecipe(const std::string& name, Recipe recipe) {
  if (!recipe) return;
  recipes_[name] = std::move(recipe);
  clips_.erase(name);
}

void Audio::PreloadClips() {
  for (const auto& [name, recipe] : recipes_) Clip(name);
}

Mixer::VoiceId Audio::Play(const Mixer::VoiceParams& params, PlayRecord record) {
  // Catching up first keeps a backend without a device from charging the new voice with time that
  // passed before it started.
  Pump();
  const Mixer::VoiceId id = mixer_.Start(params);
  if (id == 0) return 0;
  if (params.clip) record.clip = params.clip->Name();  // a stream's caller names it
  record.pitch = params.pitch;
  record.loop = params.loop;
  record.group = params.group;
  record.time = Time::UnscaledTime();
  record.frame = Time::FrameCount();
  record.voice = id;
  backend_->OnPlay(record);
  return id;
}

Mixer::VoiceId Audio::PlayClip(const AudioClipRef& clip, float volume, float pitch, Mixer::Group group) {
  PlayRecord record;
  record.volume = volume;
  record.oneShot = true;
  return Play({clip, volume, pitch, false, group}, std::move(record));
}

void Audio::SetVoice(Mixer::VoiceId voice, float volume, float pitch) {
  Pump();
  if (!mixer_.IsPlaying(voice)) return;
  mixer_.SetVolume(voice, volume);
  mixer_.SetPitch(voice, pitch);
  backend_->OnVoiceChanged(voice, volume, pitch);
}

void Audio::Stop(Mixer::VoiceId voice) {
  mixer_.Stop(voice);
}

bool Audio::IsPlaying(Mixer::VoiceId voice) {
  Pump();
  return mixer_.IsPlaying(voice);
}

}  // namespace romp
