#pragma once
// The one audio system of the run: the mixer, the backend it plays through, and the clips by name.
// Until Init is called it plays through the silent backend.
//
//   window:   Audio::Init(SdlAudioBackend::Open());
//   headless: Audio::Init(std::make_unique<NullAudioBackend>());
//   at exit, before SDL_Quit: Audio::Shutdown();
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Settings.h"

namespace romp {

class Audio {
 public:
  static Audio& Get();
  // Puts the backend in use (the previous one is detached first; null means silent), sets the mixer's
  // rate to the backend's and applies the volume settings. Playing voices carry over.
  static void Init(std::unique_ptr<AudioBackend> backend);
  // Stops every voice and detaches the backend; silent afterwards.
  static void Shutdown();

  AudioBackend& Backend() { return *backend_; }
  Mixer& GetMixer() { return mixer_; }
  // Copies masterVolume, musicVolume and effectsVolume from Settings::Get() into the mixer; it happens
  // by itself at every Settings::Changed().
  void ApplySettings();

  // Makes a clip, usually with the synthesiser.
  using Recipe = std::function<AudioClipRef()>;

  // The clip of that name: a registered clip, else one its recipe makes on first use and keeps; null
  // (with a warning, once) for a name nobody knows.
  AudioClipRef Clip(const std::string& name);
  // Makes a clip available by its name (replacing one of the same name).
  void RegisterClip(AudioClipRef clip);
  // Makes a clip available by its name, made by recipe on first use; an earlier clip of that name is
  // dropped so the new recipe takes over.
  void RegisterRecipe(const std::string& name, Recipe recipe);
  // True when a clip or a recipe of that name is registered.
  bool Has(std::string_view name) const { return clips_.contains(name) || recipes_.contains(name); }
  // Makes every recipe's clip now, so the first use does not wait.
  void PreloadClips();

  // --- Voices (AudioSource uses these; each first lets the backend catch up with the run time) ---

  // Starts a voice and records the play with the backend; 0 when the clip is empty.
  Mixer::VoiceId Play(const Mixer::VoiceParams& params, PlayRecord record);
  // A sound with no source (a menu click); it plays on while the game is paused.
  Mixer::VoiceId PlayClip(const AudioClipRef& clip, float volume = 1.0f, float pitch = 1.0f,
                          Mixer::Group group = Mixer::Group::Effects);
  void SetVoice(Mixer::VoiceId voice, float volume, float pitch);
  void Stop(Mixer::VoiceId voice);
  bool IsPlaying(Mixer::VoiceId voice);

 private:
  Audio();
  ~Audio();
  void Pump() { backend_->Pump(mixer_); }

  Mixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  Settings::Listener settingsListener_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::map<std::string, Recipe, std::less<>> recipes_;
};

}  // namespace romp
