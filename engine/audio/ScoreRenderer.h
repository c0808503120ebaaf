#pragma once
// Turns a MusicScore into stereo samples, any stretch of frames at a time: a frame's value depends only
// on its index, never on how the frames were split into chunks, so a streamed play gives exactly the
// samples of a whole render. Played as a loop, the notes that ring past the end of the score sound on
// over its start, so the loop has no seam. Immutable once made; streams share one.
#include <cstdint>
#include <vector>

#include "engine/audio/MusicScore.h"

namespace romp {

class ScoreRenderer {
 public:
  static constexpr int kChannels = 2;

  ScoreRenderer(const MusicScore& score, int sampleRate);

  int SampleRate() const { return sampleRate_; }
  // Frames of one pass (the loop length).
  int64_t LoopFrames() const { return loopFrames_; }
  // Frames until the last note has died away, played once (at least LoopFrames()).
  int64_t EndFrame() const { return endFrame_; }

  // Writes frames stereo frames from first on into out (2 * frames floats). As a loop the score
  // repeats for ever (any first is valid); played once, frames before 0 and from EndFrame() on are silent.
  void Render(int64_t first, float* out, int frames, bool loop) const;

 private:
  struct Voice {
    int64_t start;   // frame of the note's start
    int64_t length;  // frames it sounds for, tail included
    double held;     // seconds the note is held
    double hz;
    float left, right;  // velocity, level and pan
    uint64_t seed;      // its own noise
    MusicScore::Instrument instrument;
  };
  double Sample(const Voice& v, int64_t index) const;

  int sampleRate_;
  int64_t loopFrames_;
  int64_t endFrame_;
  float gain_;
  std::vector<Voice> voices_;
};

}  // namespace romp
