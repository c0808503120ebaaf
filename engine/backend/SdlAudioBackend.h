#pragma once
// The sound device through SDL: 48 kHz float stereo, mixed on SDL's audio thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace romp {

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the default device. Without one (ALSA failing on a machine with no sound card), it restarts
  // SDL audio on its "dummy" driver; if even that fails it returns the silent backend. Either way the
  // game runs, and says "no sound device; playing silent" once.
  static std::unique_ptr<AudioBackend> Open();
  ~SdlAudioBackend() override;

  std::string_view Name() const override { return driver_; }
  bool Audible() const override { return audible_; }
  int SampleRate() const override { return sampleRate_; }
  void Attach(Mixer& mixer) override;
  void Detach() override;

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int sampleRate_ = 48000;
  std::string driver_;
  bool audible_ = false;
  Mixer* mixer_ = nullptr;
};

}  // namespace romp
