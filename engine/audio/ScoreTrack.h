#pragma once
// A MusicScore as a streamed track: each play synthesises its frames a chunk at a time as the mixer
// asks for them. RenderClip makes the same samples all at once (for a short jingle, or to compare).
//
//   auto track = std::make_shared<ScoreTrack>(MakeMenuScore());
//   musicSource.track = track;
//   musicSource.loop = true;
//   musicSource.Play();
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MusicScore.h"
#include "engine/audio/ScoreRenderer.h"

namespace romp {

class ScoreTrack : public AudioTrack {
 public:
  static constexpr int kDefaultSampleRate = 48000;

  explicit ScoreTrack(const MusicScore& score, int sampleRate = kDefaultSampleRate);

  double Length() const override;
  std::unique_ptr<AudioStream> Open(bool loop) const override;

  // The whole track as one stereo clip: one pass of the loop (notes ringing past the end sound over
  // its start, so the clip loops without a seam), or, not looping, until the last note has died away.
  AudioClipRef RenderClip(bool loop) const;

  const ScoreRenderer& Renderer() const { return *renderer_; }

 private:
  std::shared_ptr<const ScoreRenderer> renderer_;
};

}  // namespace romp
