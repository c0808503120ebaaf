#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace romp {
namespace {

float SafeVolume(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 16.0f) : 1.0f; }

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

int Mixer::SampleRate() const {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}

void Mixer::SetSampleRate(int sampleRate) {
  std::lock_guard lock(mutex_);
  sampleRate_ = std::max(1, sampleRate);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

Mixer::VoiceId Mixer::Start(const VoiceParams& p) {
  if (!p.clip || p.clip->FrameCount() == 0) return 0;
  std::lock_guard lock(mutex_);
  const float volume = SafeVolume(p.volume);
  voices_.push_back(Voice{nextId_, p.clip, 0.0, volume, volume, SafePitch(p.pitch), p.loop, p.group, false});
  return nextId_++;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->stopping = true;
    v->volume = 0.0f;
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    v.stopping = true;
    v.volume = 0.0f;
  }
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id); v && !v->stopping) v->volume = SafeVolume(volume);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->pitch = SafePitch(pitch);
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->stopping;
}

double Mixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->stopping ? v->position / v->clip->SampleRate() : 0.0;
}

int Mixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = SafeVolume(volume);
}

void Mixer::SetGroupVolume(Group group, float volume) {
  std::lock_guard lock(mutex_);
  groups_[static_cast<size_t>(group)] = SafeVolume(volume);
}

float Mixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

float Mixer::GroupVolume(Group group) const {
  std::lock_guard lock(mutex_);
  return groups_[static_cast<size_t>(group)];
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + static_cast<size_t>(std::max(0, frames)) * kChannels, 0.0f);
  const float rampStep = static_cast<float>(1.0 / (kRampSeconds * sampleRate_));

  for (Voice& v : voices_) {
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.FrameCount();
    const double step = static_cast<double>(v.pitch) * clip.SampleRate() / sampleRate_;
    const float groupGain = master_ * groups_[static_cast<size_t>(v.group)];
    const bool stereo = clip.Channels() > 1;
    bool finished = false;
    for (int i = 0; i < frames; ++i) {
      const auto i0 = static_cast<int64_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      // Past the last frame a loop reads its first frame; a one-shot holds its last.
      const int64_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
      const float l0 = clip.Sample(i0, 0), l1 = clip.Sample(i1, 0);
      const float left = l0 + (l1 - l0) * frac;
      float right = left;
      if (stereo) {
        const float r0 = clip.Sample(i0, 1), r1 = clip.Sample(i1, 1);
        right = r0 + (r1 - r0) * frac;
      }
      if (v.gain != v.volume) {
        v.gain = v.gain < v.volume ? std::min(v.volume, v.gain + rampStep) : std::max(v.volume, v.gain - rampStep);
      }
      const float g = v.gain * groupGain;
      out[2 * i] += left * g;
      out[2 * i + 1] += right * g;
      v.position += step;
      if (v.position >= static_cast<double>(n)) {
        if (!v.loop) {
          finished = true;
          break;
        }
        v.position = std::fmod(v.position, static_cast<double>(n));
      }
      if (v.stopping && v.gain <= 0.0f) {
        finished = true;
        break;
      }
    }
    if (finished) v.clip.reset();
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

void Mixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](Voice& v) {
    if (v.stopping) return true;
    const auto n = static_cast<double>(v.clip->FrameCount());
    v.position += static_cast<double>(v.pitch) * v.clip->SampleRate() / sampleRate_ * static_cast<double>(frames);
    v.gain = v.volume;
    if (v.position < n) return false;
    if (!v.loop) return true;
    v.position = std::fmod(v.position, n);
    return false;
  });
}

}  // namespace romp
