#pragma once
// Sound made while it plays: a stream hands out its frames a chunk at a time (synthesised or decoded
// on demand), so a long piece of music never sits whole in memory. A track is the recipe a stream is
// opened from; each play opens its own stream.
#include <cstdint>
#include <memory>
#include <string>

namespace romp {

class AudioStream {
 public:
  virtual ~AudioStream() = default;

  virtual int SampleRate() const = 0;  // frames per second
  virtual int Channels() const = 0;    // 1 mono, 2 stereo
  // Writes up to frames interleaved frames (Channels() floats each, -1..1) into out and returns how
  // many it wrote; fewer than asked only at the end of the stream.
  virtual int Read(float* out, int frames) = 0;
  // Moves on by frames without making them; returns how many were passed (fewer only at the end).
  // The default reads and drops them; a stream that can seek cheaply overrides it.
  virtual int64_t Skip(int64_t frames);
  // Back to the first frame; false when the stream cannot go back.
  virtual bool Rewind() { return false; }
};

class AudioTrack {
 public:
  explicit AudioTrack(std::string name) : name_(std::move(name)) {}
  virtual ~AudioTrack() = default;

  const std::string& Name() const { return name_; }
  // Seconds of one pass through the track.
  virtual double Length() const = 0;
  // A new stream at the track's start. A looping stream never ends: it wraps back to its start
  // without a seam.
  virtual std::unique_ptr<AudioStream> Open(bool loop) const = 0;

 private:
  std::string name_;
};

using AudioTrackRef = std::shared_ptr<const AudioTrack>;

}  // namespace romp
