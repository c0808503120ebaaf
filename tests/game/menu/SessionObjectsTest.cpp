/*
 * Checks the data a run starts from and the objects that carry it between scenes. The starting
 * record and the level catalogue are tested as plain values, the catalogue against the registered
 * scenes. The last test builds the session objects through a menu scene, then goes to a round and
 * back to show that the same five instances survive.
 */
#include "game/menu/SessionObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/menu/Scenes.h"
#include "game/menu/AdmobManager.h"
#include "game/menu/WatchAgain.h"
#include "game/session/LanguageManager.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(SessionObjects, TheStartingRecordMeetsTheRecordsInvariants) {
  const SaveData r = StartingSaveData();
  EXPECT_EQ(r.playerName, "Player");
  EXPECT_EQ(r.coins, 0);
  EXPECT_EQ(r.gems, 0);
  // Stops the test on a wrong size, since front() below needs a list that is not empty.
  ASSERT_EQ(r.unlockedSkins.size(), 2u);
  // The set drops duplicates, so a size of 2 again means the two skins differ.
  EXPECT_EQ(std::set<std::string>(r.unlockedSkins.begin(), r.unlockedSkins.end()).size(), 2u);
  EXPECT_EQ(r.currentSkin, r.unlockedSkins.front());
}

TEST(SessionObjects, TheCatalogueServesEveryStageAndTheMenuWithRegisteredScenes) {
  const std::vector<LevelInfo> levels = LevelCatalogue();
  SceneManager scenes;
  RegisterGameScenes(scenes);
  for (LevelInfo::Type type : {LevelInfo::Type::Beginning, LevelInfo::Type::Middle, LevelInfo::Type::End}) {
    EXPECT_TRUE(
        std::any_of(levels.begin(), levels.end(), [&](const LevelInfo& l) { return l.type == type; }));
  }
  // Collected in a list rather than noted in a flag, so that a second menu entry fails the
  // comparison just as a missing one does.
  std::vector<std::string> menus;
  for (const LevelInfo& l : levels) {
    if (l.type == LevelInfo::Type::Menu) menus.push_back(l.sceneName);
    EXPECT_FALSE(l.name.empty());
    EXPECT_TRUE(scenes.HasScene(l.sceneName)) << l.name << " names the unknown scene " << l.sceneName;
  }
  // One menu, and it is where the game opens.
  EXPECT_EQ(menus, std::vector<std::string>{scenes.FirstScene()});
}

TEST(SessionObjects, AMenuSceneGetsTheFiveManagersForTheWholeRun) {
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  AdProvider::Set(&ads);
  {
    test::TestWorld world;
    world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Course"); });
    world.Load("Menu", AddSessionObjects);
    world.Step();
    SaveManager* saves = SaveManager::Instance.Get();
    LanguageManager* languages = LanguageManager::Instance.Get();
    LevelManager* levels = LevelManager::Instance.Get();
    AdmobManager* admob = AdmobManager::Instance.Get();
    WatchAgain* watch = WatchAgain::Instance.Get();
    ASSERT_TRUE(saves && languages && levels && admob && watch);
    EXPECT_EQ(LevelManager::Watcher, watch) << "it hears of the rounds the level sequence loads";
    EXPECT_EQ(saves->saveData, StartingSaveData());
    languages->languageOverride = SystemLanguage::Spanish;
    EXPECT_EQ(languages->Text("go"), "¡YA!");  // the shipped table was read
    EXPECT_EQ(levels->levels.size(), LevelCatalogue().size());
    EXPECT_NE(admob->InterstitialAd(), nullptr);

    world.scenes.LoadSceneAsync("Round");
    world.Step();
    world.scenes.LoadSceneAsync("Menu");
    world.Step(2);
    EXPECT_EQ(SaveManager::Instance.Get(), saves);
    EXPECT_EQ(LanguageManager::Instance.Get(), languages);
    EXPECT_EQ(LevelManager::Instance.Get(), levels);
    EXPECT_EQ(AdmobManager::Instance.Get(), admob);
    EXPECT_EQ(WatchAgain::Instance.Get(), watch);
    // Five roots in the persistent scene and none in the active one: the return to the menu left
    // no second set of managers behind.
    EXPECT_EQ(world.scenes.PersistentScene().RootObjects().size(), 5u);
    EXPECT_TRUE(world.Active().RootObjects().empty());
  }
  // Both pointers refer to locals of this test, so they are cleared before those go out of scope
  // and after the world is gone.
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
}

}  // namespace
}  // namespace romp
