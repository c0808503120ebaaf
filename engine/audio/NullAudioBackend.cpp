#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/time/Time.h"

namespace romp {

void NullAudioBackend::Pump(Mixer& mixer) {
  const double now = Time::UnscaledTime();
  // A new frame loop starts its clock at zero again.
  if (last_ < 0.0 || now < last_) {
    last_ = now;
    return;
  }
  const double frames = (now - last_) * mixer.SampleRate() + carry_;
  const double whole = std::floor(frames);
  carry_ = frames - whole;
  last_ = now;
  mixer.Advance(static_cast<int64_t>(whole));
}

}  // namespace romp
