/*
 * Checks mixer voices that pull their sound from a stream instead of a clip. VectorStream serves
 * samples held in memory, so the same data can be played both ways and compared exactly. MixBlocks
 * then drives the mixer in irregular steps, which puts block edges at different places from the
 * stream's own reads. The tests cover equality with a clip, reading in chunks, skipping without
 * sound, ending and volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"

namespace romp {
namespace {

constexpr int kRate = 48000;

// A clip's samples handed out as a stream, so a stream voice can be held against a clip voice.
class VectorStream : public AudioStream {
 public:
  VectorStream(std::vector<float> samples, int channels, int rate, bool canRewind = true)
      : samples_(std::move(samples)), channels_(channels), rate_(rate), canRewind_(canRewind) {}
  int SampleRate() const override { return rate_; }
  int Channels() const override { return channels_; }
  // Returns fewer frames than asked near the end and 0 once the samples are used up. With 700
  // frames held, a first request for 1000 gives 700 and the next gives 0. Nothing wraps here;
  // going back is left to Rewind.
  int Read(float* out, int frames) override {
    const int64_t total = static_cast<int64_t>(samples_.size()) / channels_;
    const int n = static_cast<int>(std::clamp<int64_t>(total - position_, 0, frames));
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_ * channels_), n * channels_, out);
    position_ += n;
    // Counts calls, including those that return 0, so a test can tell chunked reading from one
    // large read.
    reads += 1;
    return n;
  }
  // When refused, the position stays where it was, so later reads at the end keep returning 0.
  bool Rewind() override {
    if (!canRewind_) return false;
    position_ = 0;
    return true;
  }
  int reads = 0;

 private:
  std::vector<float> samples_;
  int channels_, rate_;
  bool canRewind_;
  // Counted in frames, not samples, so it is multiplied by the channel count when indexing.
  int64_t position_ = 0;
};

// Stereo frames that differ from each other and between the two sides.
std::vector<float> Wiggle(int frames) {
  // The sides differ in speed and size, so swapped channels or a slip of one frame would show in a
  // comparison.
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    s[static_cast<size_t>(2 * i)] = static_cast<float>(std::sin(i * 0.05) * 0.5);
    s[static_cast<size_t>(2 * i + 1)] = static_cast<float>(std::cos(i * 0.031) * 0.25);
  }
  return s;
}

// Mixes in uneven blocks, as a device asks.
std::vector<float> MixBlocks(Mixer& m, int frames) {
  // One round is 5904 frames. A request for 4000 becomes 1, 300 and a final 3699, since the last
  // block is cut to what remains.
  static constexpr int kBlocks[] = {1, 300, 4096, 7, 1500};
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  int done = 0;
  for (size_t b = 0; done < frames; ++b) {
    const int n = std::min(frames - done, kBlocks[b % 5]);
    m.Mix(out.data() + static_cast<size_t>(done) * 2, n);
    done += n;
  }
  return out;
}

TEST(StreamVoice, PlaysExactlyWhatTheSameClipPlays) {
  struct Case {
    int frames;  // stream length
    float pitch;
    bool loop;
    int rate;  // the stream's own rate
  };
  const Case cases[] = {
      {10000, 1.0f, false, kRate},    {10000, 1.0f, true, kRate},
      {700, 1.0f, true, kRate},  // shorter than one read: wraps several times per read
      {5000, 1.5f, false, kRate},     {5000, 0.75f, true, kRate},
      {3000, 1.0f, false, kRate / 2},
  };
  // Each case plays the same samples from a clip in one mixer and from a stream in the other, with
  // equal volume, pitch and loop.
  for (const Case& c : cases) {
    const auto samples = Wiggle(c.frames);
    Mixer a(kRate), b(kRate);
    const auto clipVoice =
        a.Start({std::make_shared<AudioClip>("wiggle", c.rate, 2, samples), 0.8f, c.pitch, c.loop});
    Mixer::VoiceParams p{nullptr, 0.8f, c.pitch, c.loop};
    p.stream = std::make_shared<VectorStream>(samples, 2, c.rate);
    const auto streamVoice = b.Start(p);
    // The IsPlaying checks further down need a real voice, so an id of 0 stops the test here.
    ASSERT_NE(streamVoice, 0u);
    // Longer than each one-shot case lasts: 3000 frames at half the mixer's rate take about 6000
    // output frames, and 5000 at pitch 1.5 about 3333. The 700 frame loop wraps 35 times.
    const int frames = 25000;
    const auto fromClip = MixBlocks(a, frames);
    const auto fromStream = MixBlocks(b, frames);
    for (size_t i = 0; i < fromClip.size(); ++i) {
      ASSERT_EQ(fromClip[i], fromStream[i])
          << "frames " << c.frames << " pitch " << c.pitch << " loop " << c.loop << " at " << i / 2;
    }
    EXPECT_EQ(a.IsPlaying(clipVoice), b.IsPlaying(streamVoice)) << c.frames;
    // The line above would also hold if both voices were wrong in the same way; this ties the
    // answer to the loop flag.
    EXPECT_EQ(b.IsPlaying(streamVoice), c.loop);
  }
}

TEST(StreamVoice, ReadsAChunkAtATimeNotTheWholeStream) {
  Mixer m(kRate);
  auto stream = std::make_shared<VectorStream>(Wiggle(kRate * 10), 2, kRate);
  Mixer::VoiceParams p;
  p.stream = stream;
  m.Start(p);
  MixBlocks(m, 4000);
  // The division drops its remainder, and the 2 allows for that and for one read ahead. If a chunk
  // were 1024 frames, 4000 / 1024 is 3 and the limit 5.
  EXPECT_LE(stream->reads, 4000 / Mixer::kStreamChunk + 2);
  EXPECT_GE(stream->reads, 2);
}

TEST(StreamVoice, AdvancingWithoutSoundKeepsTheStreamInStep) {
  for (bool loop : {false, true}) {
    // The 9000 frames outlast the 300 + 6000 + 2000 that pass, so playback reaches neither the end
    // nor a wrap.
    const auto samples = Wiggle(9000);
    // Builds a separate stream for each mixer; a shared one would have a single read position that
    // both voices move.
    auto start = [&](Mixer& m) {
      Mixer::VoiceParams p{nullptr, 1.0f, 1.0f, loop};
      p.stream = std::make_shared<VectorStream>(samples, 2, kRate);
      return m.Start(p);
    };
    Mixer heard(kRate), skipped(kRate);
    start(heard);
    start(skipped);
    // Both voices first play a little, so the skip begins in the middle of the stream, with
    // reading already under way.
    MixBlocks(heard, 300);
    MixBlocks(skipped, 300);
    MixBlocks(heard, 6000);
    skipped.Advance(6000);  // a run without a device: frames pass unheard
    const auto a = MixBlocks(heard, 2000);
    const auto b = MixBlocks(skipped, 2000);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "loop " << loop << " at " << i / 2;
  }
}

TEST(StreamVoice, EndsWhenItsStreamCannotGoOn) {
  struct Case {
    int frames;
    bool loop, canRewind;
    bool playingAfter;  // after twice the stream's length
  };
  const Case cases[] = {
      {1000, false, true, false},
      {1000, true, true, true},
      {1000, true, false, false},  // asked to loop, but the stream cannot go back
      {0, true, true, false},      // nothing to play even from the start: no endless wait
  };
  for (const Case& c : cases) {
    // The voice must end the same way whether its frames are mixed or merely skipped, so each case
    // runs through both.
    for (bool skip : {false, true}) {
      Mixer m(kRate);
      Mixer::VoiceParams p{nullptr, 1.0f, 1.0f, c.loop};
      // With 0 frames, Rewind succeeds but the next Read still returns 0. A voice that kept
      // rewinding until it got data would never come back from the mixer.
      p.stream = std::make_shared<VectorStream>(Wiggle(c.frames), 2, kRate, c.canRewind);
      const auto id = m.Start(p);
      if (skip) {
        m.Advance(2500);
      } else {
        MixBlocks(m, 2500);
      }
      EXPECT_EQ(m.IsPlaying(id), c.playingAfter)
          << c.frames << " loop " << c.loop << " rewind " << c.canRewind << " skip " << skip;
    }
  }
}

TEST(StreamVoice, GroupAndMasterVolumesScaleIt) {
  struct Case {
    Mixer::Group group;
    float music, effects, master, expected;  // for a constant stream of 0.5
  };
  const Case cases[] = {
      {Mixer::Group::Music, 0.5f, 1.0f, 1.0f, 0.25f},
      {Mixer::Group::Music, 1.0f, 0.1f, 0.5f, 0.25f},
      {Mixer::Group::Effects, 0.1f, 0.5f, 0.5f, 0.125f},
      {Mixer::Group::Music, 0.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Mixer m(kRate);
    // Volumes are set before the voice starts, and the comparison begins at the very first sample,
    // so a ramp at the start would fail it.
    m.SetGroupVolume(Mixer::Group::Music, c.music);
    m.SetGroupVolume(Mixer::Group::Effects, c.effects);
    m.SetMasterVolume(c.master);
    Mixer::VoiceParams p{nullptr, 1.0f, 1.0f, true, c.group};
    // Only 200 mono frames looped over 500, so a dip at a seam would show, and both output sides
    // must carry the full level. In the second case 0.5 * 1.0 * 0.5 gives 0.25, untouched by the
    // effects volume.
    p.stream = std::make_shared<VectorStream>(std::vector<float>(200, 0.5f), 1, kRate);
    m.Start(p);
    const auto out = MixBlocks(m, 500);
    for (float s : out) ASSERT_FLOAT_EQ(s, c.expected);
  }
}

}  // namespace
}  // namespace romp
