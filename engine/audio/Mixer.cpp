/*
 * Holds the sounding voices and either sums them into interleaved stereo (Mix) or moves them on
 * without making sound (Advance). A voice plays a clip or a stream, and its position counts frames
 * of that source, not of the output. When it is over, its clip or stream is let go and the voice
 * leaves the list. mutex_ guards voices and levels, since a device thread may mix while the game
 * thread changes them; Find, HaveStreamFrame, MixStream and AdvanceStream take no lock and count
 * on the caller holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace romp {
namespace {

// Infinity times a silent sample would put NaN into the sum, so a volume that is not finite counts
// as 0; there is no upper limit.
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
  // Can change in the middle of a sound: positions count source frames, and Mix and Advance work
  // out the step from the current rate in each call.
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
  const bool streamed = p.stream && p.stream->SampleRate() > 0 && p.stream->Channels() > 0;
  if (!streamed && (!p.clip || p.clip->FrameCount() == 0)) return 0;
  std::lock_guard lock(mutex_);
  const float volume = SafeVolume(p.volume);
  // The volume goes in as both the target and the current gain, so the voice starts at its level
  // without a ramp.
  Voice v{nextId_, streamed ? nullptr : p.clip, 0.0, volume, volume, SafePitch(p.pitch), p.loop, p.group, false};
  v.pausable = p.pausable;
  if (streamed) v.stream = p.stream;
  voices_.push_back(std::move(v));
  return nextId_++;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    // The voice stays in the list with target 0, so that Mix can fade it out without a click
    // before it is erased.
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
  // A new volume on a stopping voice would lift its target off 0, and the fade would never finish.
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
  if (!v || v->stopping) return 0.0;
  // Uses the source's own rate: position 22050 in a 44100 Hz clip is 0.5 seconds at any pitch. A
  // looping clip wraps its position, while a stream's keeps growing through its loops.
  return v->position / (v->stream ? v->stream->SampleRate() : v->clip->SampleRate());
}

int Mixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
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
  // Gain change per output frame; going from 0 to 1 takes kRampSeconds, and from 0 to 0.5 half of
  // that.
  const float rampStep = static_cast<float>(1.0 / (kRampSeconds * sampleRate_));

  for (Voice& v : voices_) {
    // A held voice fades out, then waits where it is without a sound.
    const bool held = paused_ && v.pausable && !v.stopping;
    // Skipping leaves the position alone. A stopping voice is not held, so it can still fade out
    // and be erased during a pause.
    if (held && v.gain <= 0.0f) continue;
    if (v.stream) {
      MixStream(v, out, frames, master_ * groups_[static_cast<size_t>(v.group)], sampleRate_, rampStep, held);
      continue;
    }
    const float target = held ? 0.0f : v.volume;
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.FrameCount();
    // Source frames per output frame: a 24000 Hz clip at pitch 1 and 48000 Hz output gives 0.5, so
    // every second output frame falls halfway between two samples.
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
      if (v.gain != target) {
        v.gain = v.gain < target ? std::min(target, v.gain + rampStep) : std::max(target, v.gain - rampStep);
      }
      const float g = v.gain * groupGain;
      out[2 * i] += left * g;
      out[2 * i + 1] += right * g;
      v.position += step;
      if (held && v.gain <= 0.0f) break;
      if (v.position >= static_cast<double>(n)) {
        if (!v.loop) {
          finished = true;
          break;
        }
        // Keeps the fraction, so 100.25 in a clip of 100 frames goes on at 0.25 and the loop stays
        // in step.
        v.position = std::fmod(v.position, static_cast<double>(n));
      }
      if (v.stopping && v.gain <= 0.0f) {
        finished = true;
        break;
      }
    }
    // Losing its clip marks the voice as over; erasing it here would upset the loop over voices_.
    if (finished) v.clip.reset();
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.clip && !v.stream; });
}

void Mixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](Voice& v) {
    if (v.stopping) return true;
    if (paused_ && v.pausable) {
      v.gain = 0.0f;  // comes back in with a glide
      return false;
    }
    if (v.stream) {
      AdvanceStream(v, frames, sampleRate_);
      return !v.stream;
    }
    const auto n = static_cast<double>(v.clip->FrameCount());
    v.position += static_cast<double>(v.pitch) * v.clip->SampleRate() / sampleRate_ * static_cast<double>(frames);
    v.gain = v.volume;
    if (v.position < n) return false;
    if (!v.loop) return true;
    v.position = std::fmod(v.position, n);
    return false;
  });
}

// Makes sure frame is in v.buffer, which holds bufferFrames frames from bufferStart on, reading
// chunks until it is; false means the stream ended before it. A refill drops the frames before the
// voice's position, so a voice must not move backwards.
bool Mixer::HaveStreamFrame(Voice& v, int64_t frame) {
  AudioStream& stream = *v.stream;
  const int channels = stream.Channels();
  while (frame >= v.bufferStart + v.bufferFrames) {
    if (v.streamEnded) return false;
    // Keep the frame the voice reads now (interpolation needs it with the next one), drop the rest.
    const int64_t keepFrom = std::clamp<int64_t>(static_cast<int64_t>(v.position), v.bufferStart,
                                                 v.bufferStart + v.bufferFrames);
    // With frames 1000 to 1049 buffered and position 1049.5, asking for 1050 drops 49 frames and
    // leaves 1049 in front of the new chunk.
    const auto dropped = static_cast<size_t>(keepFrom - v.bufferStart) * static_cast<size_t>(channels);
    v.buffer.erase(v.buffer.begin(), v.buffer.begin() + static_cast<std::ptrdiff_t>(dropped));
    v.bufferStart = keepFrom;
    v.bufferFrames = static_cast<int64_t>(v.buffer.size()) / channels;
    const size_t have = v.buffer.size();
    v.buffer.resize(have + static_cast<size_t>(kStreamChunk) * static_cast<size_t>(channels));
    int got = stream.Read(v.buffer.data() + have, kStreamChunk);
    // A looping stream that ran out starts over; one that gives nothing even from its start is done.
    if (got < kStreamChunk && v.loop && stream.Rewind()) {
      got += stream.Read(v.buffer.data() + have + static_cast<size_t>(got) * static_cast<size_t>(channels),
                         kStreamChunk - got);
    }
    got = std::clamp(got, 0, kStreamChunk);
    v.buffer.resize(have + static_cast<size_t>(got) * static_cast<size_t>(channels));
    v.bufferFrames += got;
    // For a loop, a short read that gave something is not the end, as the next round reads or
    // rewinds again; only an empty one stops it.
    if (got < kStreamChunk && !(v.loop && got > 0)) v.streamEnded = true;
  }
  return true;
}

void Mixer::MixStream(Voice& v, float* out, int frames, float groupGain, int outputRate, float rampStep,
                      bool held) {
  const float target = held ? 0.0f : v.volume;
  const int channels = v.stream->Channels();
  const double step = static_cast<double>(v.pitch) * v.stream->SampleRate() / outputRate;
  bool finished = false;
  for (int i = 0; i < frames; ++i) {
    const auto i0 = static_cast<int64_t>(v.position);
    if (!HaveStreamFrame(v, i0)) {
      finished = true;
      break;
    }
    // At the very end a stream holds its last frame, as a clip does.
    const int64_t i1 = HaveStreamFrame(v, i0 + 1) ? i0 + 1 : i0;
    const float frac = static_cast<float>(v.position - static_cast<double>(i0));
    // The pointers are taken only after both calls above, since a refill may move the buffer.
    const float* f0 = v.buffer.data() + static_cast<size_t>(i0 - v.bufferStart) * static_cast<size_t>(channels);
    const float* f1 = v.buffer.data() + static_cast<size_t>(i1 - v.bufferStart) * static_cast<size_t>(channels);
    const float left = f0[0] + (f1[0] - f0[0]) * frac;
    const float right = channels > 1 ? f0[1] + (f1[1] - f0[1]) * frac : left;
    if (v.gain != target) {
      v.gain = v.gain < target ? std::min(target, v.gain + rampStep) : std::max(target, v.gain - rampStep);
    }
    const float g = v.gain * groupGain;
    out[2 * i] += left * g;
    out[2 * i + 1] += right * g;
    v.position += step;
    if (held && v.gain <= 0.0f) break;
    // Ends in the frame that used the last sample, as a clip voice does.
    if ((v.stopping && v.gain <= 0.0f) || !HaveStreamFrame(v, static_cast<int64_t>(v.position))) {
      finished = true;
      break;
    }
  }
  if (finished) v.stream.reset();
}

void Mixer::AdvanceStream(Voice& v, int64_t frames, int outputRate) {
  AudioStream& stream = *v.stream;
  v.gain = v.volume;
  v.position += static_cast<double>(v.pitch) * stream.SampleRate() / outputRate * static_cast<double>(frames);
  const auto target = static_cast<int64_t>(v.position);
  const int64_t bufferEnd = v.bufferStart + v.bufferFrames;
  // Still inside what was read, so the stream itself need not move; the next refill drops the
  // frames passed.
  if (target < bufferEnd) return;
  // Pass over what was never read, so the stream is where the voice is.
  int64_t gap = target - bufferEnd;
  bool progressSinceRewind = true;  // a loop that gives nothing even from its start is over
  while (gap > 0) {
    // With 200 frames left and a gap of 500, a loop skips 200, rewinds and skips the other 300.
    const int64_t skipped = stream.Skip(gap);
    gap -= skipped;
    if (skipped > 0) progressSinceRewind = true;
    if (gap <= 0) break;
    if (!v.loop || !progressSinceRewind || !stream.Rewind()) {
      v.stream.reset();
      return;
    }
    progressSinceRewind = false;
  }
  v.buffer.clear();
  // The stream's next frame is now target, so the empty buffer starts there.
  v.bufferStart = target;
  v.bufferFrames = 0;
  // With a gap of 0 the loop above never asks the stream, so an end already found by
  // HaveStreamFrame is acted on here.
  if (v.streamEnded) v.stream.reset();
}

}  // namespace romp
