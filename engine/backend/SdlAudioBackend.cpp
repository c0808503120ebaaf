#include "engine/backend/SdlAudioBackend.h"

#include <filesystem>

#include <SDL.h>

#include <cmath>
#include <string_view>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/BuildTarget.h"

namespace romp {
namespace {

constexpr const char* kSilentMessage = "no sound device; playing silent";

// Keeps a loud moment below full scale without the harsh edge of a hard clip: unchanged up to 0.9,
// then bent smoothly towards 1.
float SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= 0.9f) return x;
  const float bent = 0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f);
  return x < 0.0f ? -bent : bent;
}

SDL_AudioDeviceID OpenDevice(void* self, SDL_AudioSpec& have, SDL_AudioCallback callback) {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;
  want.callback = callback;
  want.userdata = self;
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Open() {
  // The device is made paused, so the callback cannot run before Attach.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = 0;
  // Without sound cards ALSA can only fail, and it fails loudly on stderr: skip it unless asked for.
  // A browser has no /dev/snd and always its own audio.
  if (!kWebBuild && !SDL_getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd")) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,jack,dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(backend.get(), have, &Callback);
  if (device == 0) {
    Log::Debug(std::string("audio device failed: ") + SDL_GetError());
    // A failed ALSA start leaves SDL audio half set up; start it again on the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(backend.get(), have, &Callback);
  }
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::Once(LogLevel::Info, "audio-silent", kSilentMessage);
    return std::make_unique<NullAudioBackend>();
  }
  const char* name = SDL_GetCurrentAudioDriver();
  backend->device_ = device;
  backend->sampleRate_ = have.freq;
  backend->driver_ = name ? name : "unknown";
  backend->audible_ = backend->driver_ != "dummy" && backend->driver_ != "disk";
  if (!backend->audible_) Log::Once(LogLevel::Info, "audio-silent", kSilentMessage);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Detach();
  // SDL_Quit may have closed everything already.
  if (device_ != 0 && SDL_WasInit(SDL_INIT_AUDIO)) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Attach(Mixer& mixer) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
  SDL_LockAudioDevice(device_);
  mixer_ = &mixer;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Detach() {
  if (!mixer_ || !SDL_WasInit(SDL_INIT_AUDIO)) {
    mixer_ = nullptr;
    return;
  }
  SDL_PauseAudioDevice(device_, 1);
  SDL_LockAudioDevice(device_);
  mixer_ = nullptr;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  if (!backend->mixer_) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  backend->mixer_->Mix(out, frames);
  for (int i = 0; i < frames * Mixer::kChannels; ++i) out[i] = SoftLimit(out[i]);
}

}  // namespace romp
