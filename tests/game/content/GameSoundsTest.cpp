/*
 * Synthesises the game's sound clips by name and measures the raw samples, so a silent, clipping
 * or clicking sound is caught without anyone listening. The clips are built directly through Make
 * for the signal checks, and building one twice must give identical samples. The last test goes
 * through Clip and the shared Audio system, where a name has to keep giving the same clip even
 * after a second Register.
 */
#include "game/content/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

namespace romp {
namespace {

TEST(GameSounds, EveryClipIsAudibleBoundedAndStartsAndEndsAtRest) {
  const auto& names = GameSounds::Names();
  for (const char* wanted : {"jump", "thud", "whistle", "cheer", "smoke", "confetti", "coin", "drum_loop",
                             "menu_tune", "reward_tune", "click", "pop", "swoosh"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
  std::set<int64_t> lengths;
  for (const std::string& name : names) {
    const AudioClipRef clip = GameSounds::Make(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
    // Stops the test on an empty clip, because the RMS division and front() and back() below need
    // at least one sample.
    ASSERT_GT(clip->FrameCount(), 0) << name;
    EXPECT_LE(clip->Length(), GameSounds::IsMusic(name) ? 20.0 : 2.5) << name;
    lengths.insert(clip->FrameCount());

    const auto& s = clip->Samples();
    double energy = 0.0;
    float peak = 0.0f;
    for (float x : s) {
      // std::max keeps the old peak when compared with NaN, so a bad sample would slip past the
      // ceiling check without this.
      ASSERT_TRUE(std::isfinite(x)) << name;
      energy += static_cast<double>(x) * x;
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 0.95f) << name << " would clip";
    EXPECT_GT(std::sqrt(energy / s.size()), 0.01) << name << " is nearly silent";
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << name;
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
    // No step at either end: the first and last fifth of a millisecond stay quiet.
    const size_t edge = static_cast<size_t>(Synth::kSampleRate / 5000);
    for (size_t i = 0; i < edge; ++i) {
      EXPECT_LT(std::fabs(s[i]), 0.1f) << name << " start, sample " << i;
      EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.1f) << name << " end, sample " << i;
    }
  }
  // Lengths are compared in frames and one coincidence is allowed: 13 names pass with 12 distinct
  // lengths and fail with 11.
  EXPECT_GE(lengths.size(), names.size() - 1);  // different sounds, not one sound renamed
}

TEST(GameSounds, SameClipEveryRun) {
  const AudioClipRef a = GameSounds::Make("cheer");
  const AudioClipRef b = GameSounds::Make("cheer");
  EXPECT_EQ(a->Samples(), b->Samples());
}

TEST(GameSounds, MusicLoopsAreMarkedAndUnknownNamesGiveNothing) {
  EXPECT_TRUE(GameSounds::IsMusic("menu_tune"));
  EXPECT_TRUE(GameSounds::IsMusic("drum_loop"));
  EXPECT_FALSE(GameSounds::IsMusic("jump"));
  EXPECT_EQ(GameSounds::Make("kazoo"), nullptr);
}

TEST(GameSounds, ClipRegistersTheGamesSoundsWithTheAudioSystem) {
  Audio& audio = Audio::Get();
  const AudioClipRef jump = GameSounds::Clip("jump");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->Name(), "jump");
  // This test has called only Clip so far, so asking for one sound is expected to register them
  // all.
  for (const std::string& name : GameSounds::Names()) EXPECT_TRUE(audio.Has(name)) << name;
  EXPECT_EQ(audio.Clip("jump"), jump) << "one clip, made once";
  GameSounds::Register(audio);  // again: what is already there stays
  EXPECT_EQ(audio.Clip("jump"), jump);
}

}  // namespace
}  // namespace romp
