/*
 * Plays one full round of the RoundCheck scene headless and checks the state it ends in. The
 * store, the ad provider and the recording audio are put in place before the world loads the
 * scene, and the world steps until the player filter has finished. The checks then compare the
 * round's own count, the filter's result, the recorded tournament result and the sounds played.
 */
#include "game/courses/RoundCheckScene.h"

#include <gtest/gtest.h>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/menu/Scenes.h"
#include "game/core/LevelResult.h"
#include "game/opponents/AI.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "game/session/LevelManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// The whole round with steering bots and a player who stands still: the bots fill the target, the
// ceremony runs and asks for the menu.
TEST(RoundCheck, TheBotsFinishTheRoundAndTheCeremonyAsksForTheNextLevel) {
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend& audio = RecordingAudioBackend::Install();
  // A fixed seed gives the same random numbers on each run, so the exact counts below can be
  // expected.
  Random::Seed(3);
  {
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene("RoundCheck");
    world.Step();
    Minigame* round = Minigame::Instance.Get();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(LevelManager::Instance->currentLevel.name, "RoundCheck")
        << "a sandbox goes by its scene's name";
    ASSERT_TRUE(world.StepUntil([&] { return PlayerFilter::Instance && PlayerFilter::Instance->Finished(); },
                                120 * 60));
    EXPECT_EQ(round->QualifiedCount(), round->qualifiedTarget);
    EXPECT_EQ(PlayerFilter::Instance->Remaining(), round->qualifiedTarget);
    EXPECT_EQ(PlayerFilter::Instance->NextLevel(), LevelInfo::Type::Menu);
    ASSERT_EQ(LevelManager::Instance->tournament.LevelResults().size(), 1u);
    EXPECT_EQ(LevelManager::Instance->tournament.LevelResults()[0].result, LevelResult::Result::Lose);
    EXPECT_EQ(audio.PlaysOf("whistle").size(), 1u);
    EXPECT_EQ(audio.PlaysOf("smoke").size(), 4u) << "one per runner left behind";
  }
  // The inner braces have already destroyed the world, so no scene is left to use these globals.
  // The store and the ads are locals, so their pointers must be cleared before the test returns.
  Audio::Shutdown();
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
}

}  // namespace
}  // namespace romp
