/*
 * Runs the menu's ad manager against a local ad provider, so loading, showing and closing an ad
 * happen as the test world is stepped. The fixture installs the provider before a test builds its
 * world, and the manager makes its placements on the first step. The tests follow an interstitial
 * from load to replacement, reload the scene to create a second manager, and change the
 * process-wide settings that supply the unit identifiers.
 */
#include "game/menu/AdmobManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/platform/Settings.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

class AdmobManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 0.1 a step, loading takes about five steps and a shown ad about ten, inside the limits of
    // 10 and 30 that the first test waits.
    ads.loadDelay = 0.5f;
    ads.showDuration = 1.0f;
    AdProvider::Set(&ads);
  }
  // The provider is a member of the fixture, so the global pointer must be cleared before it is
  // destroyed.
  void TearDown() override { AdProvider::Set(nullptr); }

  void OpenMenu(test::TestWorld& world) {
    world.Load("Menu", [](Scene& s) { s.CreateObject("AdmobManager").AddComponent<AdmobManager>(); });
  }

  LocalAdProvider ads;
};

TEST_F(AdmobManagerTest, TheInterstitialIsRenewedAndTheFlagClearedWhenItCloses) {
  test::TestWorld world(0.1f);
  OpenMenu(world);
  AdmobManager& admob = *AdmobManager::Instance;
  EXPECT_EQ(admob.InterstitialAd(), nullptr);  // made at start
  world.Step();
  ASSERT_NE(admob.InterstitialAd(), nullptr);
  EXPECT_EQ(admob.InterstitialAd()->UnitId(), admob.interstitialID);
  EXPECT_EQ(admob.InterstitialAd()->GetFormat(), AdPlacement::Format::Interstitial);
  ASSERT_TRUE(world.StepUntil([&] { return admob.InterstitialAd()->IsLoaded(); }, 10));

  // Kept so that its address can be compared with the replacement's; it is not dereferenced once
  // the ad has closed.
  AdPlacement* shown = admob.InterstitialAd();
  admob.IsIntertitialShowing = true;
  shown->Show();
  ASSERT_TRUE(world.StepUntil([&] { return !admob.IsIntertitialShowing; }, 30));
  EXPECT_FALSE(ads.ShowingCard());
  EXPECT_NE(admob.InterstitialAd(), shown);
  EXPECT_FALSE(admob.InterstitialAd()->IsLoaded());  // a new request, under way
  EXPECT_TRUE(world.StepUntil([&] { return admob.InterstitialAd()->IsLoaded(); }, 10));
}

TEST_F(AdmobManagerTest, ASecondCopyGivesWayAndThePlacementStays) {
  test::TestWorld world;
  OpenMenu(world);
  world.Step();
  ASSERT_EQ(ads.PlacementCount(), 5u);  // four rewarded placements and the interstitial
  AdmobManager* first = AdmobManager::Instance.Get();
  AdPlacement* placement = first->InterstitialAd();
  // Loading the scene again runs its builder again, which creates a second manager while the first
  // lives on in the persistent scene.
  world.scenes.LoadSceneAsync("Menu");
  world.Step(2);
  EXPECT_EQ(AdmobManager::Instance.Get(), first);
  EXPECT_EQ(first->InterstitialAd(), placement);
  EXPECT_EQ(ads.PlacementCount(), 5u);  // the copy started no placements of its own
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<AdmobManager>().size(), 1u);
  EXPECT_EQ(world.Active().FindAll<AdmobManager>().size(), 0u);
}

TEST_F(AdmobManagerTest, UnitIdentifiersComeFromTheSettingsWithTheShippedOnesAsDefaults) {
  const Settings saved = Settings::Get();
  {
    test::TestWorld world;
    OpenMenu(world);
    const AdmobManager& admob = *AdmobManager::Instance;
    // A set drops duplicates, so a size of 5 proves that no two placements share an identifier.
    const std::set<std::string> ids = {admob.freeCoinsID, admob.freeGemsID, admob.storeCoinsID,
                                       admob.storeGemsID, admob.interstitialID};
    EXPECT_EQ(ids.size(), 5u);
    for (const std::string& id : ids) EXPECT_TRUE(Settings::IsAdUnitId(id)) << id;
    EXPECT_EQ(admob.interstitialID, AdmobManager::kShippedInterstitialID);
  }
  // Set before the second world is built. Only two keys are given, so freeCoinsID must still fall
  // back to its default.
  Settings::Get().adUnits = {{"interstitial", "pub-9/5"}, {"storeGems", "pub-9/4"}};
  {
    test::TestWorld world;
    OpenMenu(world);
    world.Step();
    const AdmobManager& admob = *AdmobManager::Instance;
    EXPECT_EQ(admob.interstitialID, "pub-9/5");
    EXPECT_EQ(admob.storeGemsID, "pub-9/4");
    EXPECT_EQ(admob.freeCoinsID, AdmobManager::kShippedFreeCoinsID);
    ASSERT_NE(admob.InterstitialAd(), nullptr);
    EXPECT_EQ(admob.InterstitialAd()->UnitId(), "pub-9/5");
  }
  Settings::Get() = saved;
}

}  // namespace
}  // namespace romp
