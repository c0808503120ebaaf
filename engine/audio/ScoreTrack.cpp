/*
 * Plays a score as a stream or as one finished clip, both from a single renderer shared as const.
 * A stream adds only its loop flag and position, so several can play one track independently.
 */
#include "engine/audio/ScoreTrack.h"

#include <algorithm>
#include <vector>

namespace romp {
namespace {

class ScoreStream : public AudioStream {
 public:
  ScoreStream(std::shared_ptr<const ScoreRenderer> renderer, bool loop)
      : renderer_(std::move(renderer)), loop_(loop) {}

  int SampleRate() const override { return renderer_->SampleRate(); }
  int Channels() const override { return ScoreRenderer::kChannels; }

  int Read(float* out, int frames) override {
    // Played once, the request is cut to what is left: 100 frames before the end, a read of 2048
    // returns 100 and the next returns 0.
    const int n =
        static_cast<int>(std::clamp<int64_t>(loop_ ? frames : renderer_->EndFrame() - position_, 0, frames));
    renderer_->Render(position_, out, n, loop_);
    position_ += n;
    return n;
  }
  int64_t Skip(int64_t frames) override {
    // A loop never runs out, and its position needs no wrapping because Render accepts any frame.
    const int64_t n =
        loop_ ? std::max<int64_t>(0, frames)
              : std::clamp<int64_t>(renderer_->EndFrame() - position_, 0, std::max<int64_t>(0, frames));
    position_ += n;
    return n;
  }
  bool Rewind() override {
    position_ = 0;
    return true;
  }

 private:
  std::shared_ptr<const ScoreRenderer> renderer_;
  bool loop_;
  int64_t position_ = 0;  // frames from the start; a loop counts on across passes
};

}  // namespace

ScoreTrack::ScoreTrack(const MusicScore& score, int sampleRate)
    : AudioTrack(score.name), renderer_(std::make_shared<const ScoreRenderer>(score, sampleRate)) {}

double ScoreTrack::Length() const {
  // Counts one pass, without notes ringing past it.
  return static_cast<double>(renderer_->LoopFrames()) / renderer_->SampleRate();
}

std::unique_ptr<AudioStream> ScoreTrack::Open(bool loop) const {
  return std::make_unique<ScoreStream>(renderer_, loop);
}

AudioClipRef ScoreTrack::RenderClip(bool loop) const {
  // A looped clip is exactly one pass, with ringing tails mixed over its start; a single play runs
  // on until the last tail ends.
  const int64_t frames = loop ? renderer_->LoopFrames() : renderer_->EndFrame();
  std::vector<float> samples(static_cast<size_t>(frames) * ScoreRenderer::kChannels);
  renderer_->Render(0, samples.data(), static_cast<int>(frames), loop);
  return std::make_shared<AudioClip>(Name(), renderer_->SampleRate(), ScoreRenderer::kChannels,
                                     std::move(samples));
}

}  // namespace romp
