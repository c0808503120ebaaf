/*
 * Feeds a mixer small made-up clips and checks the samples it writes, with no audio device. Voices
 * are started with a volume, pitch, loop flag and group, then moved on by mixing into a buffer or
 * by advancing silently, and their ids tell whether and where they play. Output holds two samples
 * a frame, so frame i begins at index 2 * i. Constant clips make volumes visible, while ramps show
 * which sample was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace romp {
namespace {

// The mixers' rate and the clips' default rate, so at pitch 1 one output frame uses up one clip
// frame.
constexpr int kRate = 48000;

AudioClipRef Constant(float value, int frames, int rate = kRate) {
  return std::make_shared<AudioClip>("constant", rate, 1,
                                     std::vector<float>(static_cast<size_t>(frames), value));
}

// 0, 1/n, 2/n, ...: each frame tells where the voice read.
AudioClipRef Ramp(int frames, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(frames));
  // The cast applies before the division; dividing the two integers would give 0 for every sample.
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
  return std::make_shared<AudioClip>("ramp", rate, 1, std::move(s));
}

std::vector<float> MixFrames(Mixer& m, int frames) {
  // Filled with a value no clip here produces, so a sample the mixer left unwritten, or added to,
  // would fail the checks.
  std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels, -99.0f);
  m.Mix(out.data(), frames);
  return out;
}

// Frames mixed, one at a time, until the voice stops playing.
int FramesUntilDone(Mixer& m, Mixer::VoiceId id, int limit) {
  float out[Mixer::kChannels];
  for (int i = 0; i < limit; ++i) {
    // Asked before each frame, so a voice that has already ended gives 0. Mixing moves every voice
    // of the mixer on, not just this one. A result equal to limit can mean the voice is still
    // playing.
    if (!m.IsPlaying(id)) return i;
    m.Mix(out, 1);
  }
  return limit;
}

TEST(Mixer, TwoVoicesAdd) {
  Mixer m(kRate);
  m.Start({Constant(0.25f, 100)});
  m.Start({Constant(0.5f, 100)});
  const auto out = MixFrames(m, 64);
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.75f);
}

TEST(Mixer, VoiceGroupAndMasterVolumesMultiply) {
  struct Case {
    float voice, music, effects, master;
    Mixer::Group group;
    float expected;  // for a clip of 0.5
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f, Mixer::Group::Effects, 0.5f},
      {0.5f, 1.0f, 1.0f, 1.0f, Mixer::Group::Effects, 0.25f},
      {1.0f, 0.2f, 1.0f, 1.0f, Mixer::Group::Effects, 0.5f},  // the other group's volume does not apply
      {1.0f, 0.2f, 1.0f, 1.0f, Mixer::Group::Music, 0.1f},
      {0.5f, 1.0f, 0.5f, 0.5f, Mixer::Group::Effects, 0.0625f},
      {1.0f, 1.0f, 1.0f, 0.0f, Mixer::Group::Music, 0.0f},
  };
  for (const Case& c : cases) {
    Mixer m(kRate);
    // The volumes are set before the voice starts, so the first sample must already carry the full
    // product. The fifth case is 0.5 * 0.5 * 0.5 * 0.5 = 0.0625.
    m.SetGroupVolume(Mixer::Group::Music, c.music);
    m.SetGroupVolume(Mixer::Group::Effects, c.effects);
    m.SetMasterVolume(c.master);
    m.Start({Constant(0.5f, 100), c.voice, 1.0f, false, c.group});
    const auto out = MixFrames(m, 8);
    for (float s : out)
      ASSERT_FLOAT_EQ(s, c.expected) << c.voice << " " << c.music << " " << c.effects << " " << c.master;
  }
}

TEST(Mixer, PitchTwoFinishesInHalfTheFramesReadingEveryOtherSample) {
  Mixer m(kRate);
  const auto clip = Ramp(1000);
  const auto normal = m.Start({clip, 1.0f, 1.0f});
  const auto fast = m.Start({clip, 1.0f, 2.0f});
  Mixer solo(kRate);
  const auto soloFast = solo.Start({clip, 1.0f, 2.0f});
  const auto out = MixFrames(solo, 10);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], 2.0f * i / 1000.0f) << i;
  // Ten frames were mixed above and count towards the 500 that 1000 samples last at pitch 2.
  EXPECT_EQ(FramesUntilDone(solo, soloFast, 2000) + 10, 500);

  // These 500 frames also move the normal voice to its middle, which is why it needs only 500 more
  // below.
  EXPECT_EQ(FramesUntilDone(m, fast, 2000), 500);
  EXPECT_TRUE(m.IsPlaying(normal));
  EXPECT_EQ(FramesUntilDone(m, normal, 2000), 500);  // 500 more: 1000 in all
}

TEST(Mixer, HalfPitchInterpolatesBetweenSamples) {
  Mixer m(kRate);
  m.Start({Ramp(100), 1.0f, 0.5f});
  const auto out = MixFrames(m, 6);
  // Frame 3 reads at 1.5, between the samples 0.01 and 0.02, and must give 0.015.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[static_cast<size_t>(2 * i)], 0.5f * i / 100.0f, 1e-6f) << i;
}

TEST(Mixer, ClipRateIsConvertedToTheOutputRate) {
  Mixer m(kRate);
  // 300 samples at half the output rate last as long as 600 output frames.
  const auto id = m.Start({Ramp(300, kRate / 2)});
  EXPECT_EQ(FramesUntilDone(m, id, 2000), 600);
}

TEST(Mixer, LoopingVoiceRepeatsAndKeepsPlaying) {
  Mixer m(kRate);
  const auto id = m.Start({Ramp(100), 1.0f, 1.0f, true});
  const auto out = MixFrames(m, 350);
  for (int i = 0; i + 100 < 350; ++i) {
    ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * (i + 100))]) << i;
  }
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_TRUE(m.IsPlaying(id));
  // The position counts within the current pass: 350 frames are three passes of 100 and 50 more.
  EXPECT_NEAR(m.Position(id), 50.0 / kRate, 1e-9);
}

TEST(Mixer, StopFadesOutWithoutAJump) {
  Mixer m(kRate);
  const auto id = m.Start({Constant(1.0f, 10000)});
  MixFrames(m, 10);
  m.Stop(id);
  // The voice counts as stopped at once, although its fade is still to be heard in the frames
  // mixed next.
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_EQ(m.PlayingCount(), 0);
  const auto out = MixFrames(m, 400);
  // The most a fade from 1 to 0 over the ramp may fall in one frame, with a little room for
  // rounding.
  const float maxStep = 1.0f / static_cast<float>(Mixer::kRampSeconds * kRate) + 1e-6f;
  float previous = 1.0f;
  for (size_t i = 0; i < out.size(); i += 2) {
    EXPECT_LE(previous - out[i], maxStep) << i / 2;
    EXPECT_LE(out[i], previous) << i / 2;
    previous = out[i];
  }
  EXPECT_FLOAT_EQ(previous, 0.0f);
}

TEST(Mixer, VolumeChangeGlides) {
  Mixer m(kRate);
  const auto id = m.Start({Constant(1.0f, 10000), 0.0f});
  m.SetVolume(id, 1.0f);
  const auto out = MixFrames(m, 400);
  const int rampFrames = static_cast<int>(Mixer::kRampSeconds * kRate);
  EXPECT_GT(out[2], 0.0f);
  // Halfway through the ramp the volume must still be well short of 1, which a sudden jump would
  // fail.
  EXPECT_LT(out[2 * (rampFrames / 2)], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * (rampFrames + 1)], 1.0f);
}

TEST(Mixer, StereoClipKeepsItsSides) {
  Mixer m(kRate);
  // Four values in two channels are two frames, each with its left sample first.
  m.Start({std::make_shared<AudioClip>("lr", kRate, 2, std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f})});
  const auto out = MixFrames(m, 2);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
}

TEST(Mixer, AdvanceMovesVoicesOnSilently) {
  Mixer m(kRate);
  const auto once = m.Start({Constant(0.5f, 1000)});
  const auto looped = m.Start({Constant(0.5f, 1000), 1.0f, 1.0f, true});
  m.Advance(999);
  EXPECT_TRUE(m.IsPlaying(once));
  m.Advance(1);
  EXPECT_FALSE(m.IsPlaying(once));
  // Over 123 passes in a single call, so wrapping must cope with more than one pass at a time.
  m.Advance(123456);
  EXPECT_TRUE(m.IsPlaying(looped));
  EXPECT_EQ(m.PlayingCount(), 1);
}

TEST(Mixer, PausingHoldsTheGamesVoicesWhereTheyAreAndLetsTheOthersPlay) {
  Mixer m(kRate);
  const auto game = m.Start({Constant(1.0f, 100000), 1.0f, 1.0f, true});
  Mixer::VoiceParams menuClick{Constant(0.5f, 100000)};
  // Exempts this voice from SetPaused; the game's voice keeps the default and is held.
  menuClick.pausable = false;
  const auto menu = m.Start(menuClick);
  MixFrames(m, 1000);
  m.SetPaused(true);
  const double heldAt = m.Position(game);
  auto out = MixFrames(m, 4800);
  // The game's voice glides out within the ramp and stays silent; only the menu's is heard after.
  const int ramp = static_cast<int>(Mixer::kRampSeconds * kRate) + 1;
  // The held voice moves on while it fades, so it stops about one ramp after the pause began, give
  // or take two frames.
  EXPECT_NEAR(m.Position(game), heldAt + double(ramp) / kRate, 2.0 / kRate);
  for (int i = ramp; i < 4800; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], 0.5f) << i;
  // The 1000 frames before the pause and the 4800 during it.
  EXPECT_NEAR(m.Position(menu), 5800.0 / kRate, 1e-9);
  // Moved on without a device, a held voice stays put.
  const double before = m.Position(game);
  m.Advance(48000);
  EXPECT_DOUBLE_EQ(m.Position(game), before);
  EXPECT_TRUE(m.IsPlaying(game));
  // Resumed, it glides back in from where it was.
  m.SetPaused(false);
  out = MixFrames(m, 400);
  // The first frame holds the menu's 0.5 and barely any of the game's voice; by the last, both are
  // in full, 1 + 0.5.
  EXPECT_LT(out[0], 0.6f);
  EXPECT_FLOAT_EQ(out[2 * 399], 1.5f);
  // The voice reads on from the first resumed frame, so the glide back in counts towards its
  // position.
  EXPECT_NEAR(m.Position(game), before + 400.0 / kRate, 1e-9);
}

TEST(Mixer, EmptyClipStartsNothing) {
  Mixer m(kRate);
  // 0 is the id for no voice, returned for a missing clip and for one with no frames, and asking
  // about it is allowed.
  EXPECT_EQ(m.Start({nullptr}), 0u);
  EXPECT_EQ(m.Start({Constant(1.0f, 0)}), 0u);
  EXPECT_FALSE(m.IsPlaying(0));
  const auto out = MixFrames(m, 4);
  for (float s : out) EXPECT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace romp
