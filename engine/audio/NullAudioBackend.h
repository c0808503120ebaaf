#pragma once
// No sound at all (headless runs, or no device): voices still advance with the run time, so a sound
// ends when it would have ended out loud.
#include "engine/audio/AudioBackend.h"

namespace romp {

class NullAudioBackend : public AudioBackend {
 public:
  std::string_view Name() const override { return "silent"; }
  void Pump(Mixer& mixer) override;

 private:
  double last_ = -1.0;  // run time of the last pump
  double carry_ = 0.0;  // fraction of a frame not yet advanced
};

}  // namespace romp
