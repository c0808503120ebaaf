/*
 * Checks the game's synthesised sounds at two levels. The first tests take clips straight from
 * GameSounds::Make and measure their samples; the later ones go through Audio, where a recipe
 * registered under a name makes the clip and later requests share it. Audio, the ad provider and
 * the device store are global, so the last test installs its own and puts them back at the end.
 */
#include "game/art/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/menu/Scenes.h"
#include "game/round/PlayerFilter.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(GameSounds, EveryClipIsAudibleBoundedAndStartsAndEndsAtRest) {
  const auto& names = GameSounds::Names();
  for (const char* wanted : {"jump", "thud", "whistle", "cheer", "smoke", "confetti", "coin", "drum_loop",
                             "menu_tune", "reward_tune", "click", "pop", "swoosh", "fanfare"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
  std::set<int64_t> lengths;
  for (const std::string& name : names) {
    const AudioClipRef clip = GameSounds::Make(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
    // Stops the test on an empty clip, because the mean below divides by the sample count and
    // front and back need a sample.
    ASSERT_GT(clip->FrameCount(), 0) << name;
    EXPECT_LE(clip->Length(), GameSounds::IsMusic(name) ? 20.0 : 2.5) << name;
    lengths.insert(clip->FrameCount());

    const auto& s = clip->Samples();
    double energy = 0.0;
    float peak = 0.0f;
    for (float x : s) {
      // Has to come before the peak: std::max(peak, NaN) keeps the old peak, so a NaN would slip
      // past the loudness limit.
      ASSERT_TRUE(std::isfinite(x)) << name;
      energy += static_cast<double>(x) * x;
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 0.95f) << name << " would clip";
    // Root mean square over the whole clip, so one loud click in a silent clip does not count as
    // audible.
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
  // One pair of clips may happen to share a length; more than that suggests the same sound under
  // several names.
  EXPECT_GE(lengths.size(), names.size() - 1);  // different sounds, not one sound renamed
}

TEST(GameSounds, SameClipEveryRun) {
  const AudioClipRef a = GameSounds::Make("cheer");
  const AudioClipRef b = GameSounds::Make("cheer");
  // Compares the samples and not the pointers: making a clip must not depend on what was made
  // before it.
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
  // Asking for jump alone must leave every name known to Audio, not just that one.
  for (const std::string& name : GameSounds::Names()) EXPECT_TRUE(audio.Has(name)) << name;
  EXPECT_EQ(audio.Clip("jump"), jump) << "one clip, made once";
  GameSounds::Register(audio);  // again: what is already there stays
  EXPECT_EQ(audio.Clip("jump"), jump);
}

// A round loaded twice in one run (as a tournament does) holds the same clips, each made once.
TEST(GameSounds, TwoRoundsOfOneRunShareClipsMadeOnce) {
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend::Install();
  Audio& audio = Audio::Get();
  // Each game sound's making is counted from here on, also those the run had made before.
  auto made = std::make_shared<std::map<std::string, int>>();
  for (const std::string& name : GameSounds::Names()) {
    // The recipe outlives this scope inside Audio, so it shares ownership of the counter map
    // instead of referring to a local.
    audio.RegisterRecipe(name, [name, made] {
      ++(*made)[name];
      return GameSounds::Make(name);
    });
  }
  Random::Seed(3);
  // Declared outside the block below, so both rounds' clips can still be compared once the world
  // is gone.
  std::vector<std::vector<AudioClipRef>> held;
  {
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    for (int load = 0; load < 2; ++load) {
      world.scenes.LoadScene("RoundCheck");
      world.Step();
      // Fetched again after each load, since the filter belongs to the round just loaded.
      const PlayerFilter* filter = PlayerFilter::Instance.Get();
      ASSERT_NE(filter, nullptr);
      held.push_back({filter->filterClip, filter->smokeClip, filter->cheerClip, filter->confettiClip,
                      filter->whistleClip});
    }
  }
  ASSERT_EQ(held.size(), 2u);
  for (size_t i = 0; i < held[0].size(); ++i) {
    ASSERT_NE(held[0][i], nullptr) << i;
    EXPECT_EQ(held[0][i], held[1][i]) << held[0][i]->Name() << " was made again for the second round";
  }
  // Without this, an empty map would let the loop below pass without checking a single clip.
  EXPECT_FALSE(made->empty());
  for (const auto& [name, times] : *made) EXPECT_EQ(times, 1) << name;
  // The plain recipes again, holding nothing of this test.
  for (const std::string& name : GameSounds::Names()) {
    audio.RegisterRecipe(name, [name] { return GameSounds::Make(name); });
  }
  Audio::Shutdown();
  // The provider and the store are locals of this test, so the global pointers to them are cleared
  // before they go out of scope.
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
}

}  // namespace
}  // namespace romp
