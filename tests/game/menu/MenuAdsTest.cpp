// Rewarded and interstitial advertisements through our local provider and its full-screen page, on the
// game's own menu scene.
#include <gtest/gtest.h>

#include <string>

#include "game/round/AdCardPage.h"
#include "game/menu/AdmobManager.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

using test::Count;
using test::MenuWorld;
using test::Record;

AdmobManager& Admob() {
  return *AdmobManager::Instance;
}

TEST(MenuAds, AnAdWatchedToItsEndPaysItsFixedAmountOnceAndClosesItsOffer) {
  struct Case {
    const char* name;
    std::function<void(Menu&)> offer;  // opens the offer pop-up
    std::string unit;
    int coins, gems;
  };
  // Short of both: the purchases lead to the offers. Each case uses a placement of its own.
  MenuWorld w(Record(999, 99));
  Menu& m = w.menu();
  const std::vector<Case> cases = {
      {"coins short for a skin",
       [](Menu& menu) {
         menu.BuyCommonSkin();
         menu.popUpConfirm->Press();
       },
       Admob().freeCoinsID, 100, 0},
      {"gems short for a skin",
       [](Menu& menu) {
         menu.BuyLegendarySkin();
         menu.popUpConfirm->Press();
       },
       Admob().freeGemsID, 0, 5},
      {"the store's coins", [](Menu& menu) { menu.BuyCoins(); }, Admob().storeCoinsID, 100, 0},
      {"the store's gems", [](Menu& menu) { menu.BuyGems(); }, Admob().storeGemsID, 0, 5},
  };
  m.StorePage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveData before = w.Stored();
    c.offer(m);
    ASSERT_TRUE(w.Shown(m.popUp));
    w.audio->Clear();
    m.popUpConfirm->Press();
    ASSERT_TRUE(w.ads.ShowingCard());
    EXPECT_EQ(w.ads.ShowingCard()->unitId, c.unit);
    EXPECT_TRUE(w.Shown(m.popUp));  // the offer stays up while the ad plays
    w.Step();
    EXPECT_TRUE(AdCardPage::Instance->IsShown());
    ASSERT_TRUE(w.StepUntil([&] { return !w.ads.ShowingCard(); }, 120));
    w.Step();
    const SaveData after = w.Stored();
    EXPECT_EQ(after.coins, before.coins + c.coins);
    EXPECT_EQ(after.gems, before.gems + c.gems);
    EXPECT_FALSE(w.Shown(m.popUp));
    EXPECT_EQ(m.popUpConfirm->onClick.ListenerCount(), 0u);
    EXPECT_EQ(w.audio->PlaysOf("coin").size(), 1u);
    EXPECT_EQ(Count(m.coinsText), after.coins);
    EXPECT_EQ(Count(m.gemsText), after.gems);
    EXPECT_FALSE(AdCardPage::Instance->IsShown());
  }
}

TEST(MenuAds, AnAdClosedBeforeItsEndPaysNothingAndItsOfferWaitsForTheNextAd) {
  MenuWorld w(Record(0, 0), {.holdAds = true});
  Menu& m = w.menu();
  AdCardPage& page = *AdCardPage::Instance;
  m.StorePage();
  m.BuyCoins();
  m.popUpConfirm->Press();
  w.Step(18);  // 0.3 s into the countdown
  ASSERT_TRUE(page.IsShown());
  EXPECT_FALSE(page.closeButton->Owner().ActiveInHierarchy());  // no close control before the end
  w.PressKey(Key::Escape);                                      // the back key leaves early
  w.Step(3);
  EXPECT_FALSE(w.ads.ShowingCard());
  EXPECT_FALSE(page.IsShown());
  EXPECT_EQ(w.record().coins, 0);
  EXPECT_TRUE(w.Shown(m.popUp));
  EXPECT_EQ(m.popUpConfirm->onClick.ListenerCount(), 1u);
  // Right away there is no ad: the placement was renewed and is loading.
  m.popUpConfirm->Press();
  EXPECT_FALSE(w.ads.ShowingCard());
  ASSERT_TRUE(w.StepUntil([&] { return Admob().StoreCoinsAD()->IsLoaded(); }, 30));
  m.popUpConfirm->Press();
  ASSERT_TRUE(w.ads.ShowingCard());
  // Watched to its end: paid at once, and the card waits for its close control.
  ASSERT_TRUE(w.StepUntil([&] { return w.ads.ShowingCard()->finished; }, 120));
  w.Step(2);
  EXPECT_EQ(w.Stored().coins, 100);
  EXPECT_TRUE(page.IsShown());
  ASSERT_TRUE(page.closeButton->Owner().ActiveInHierarchy());
  w.Tap("AdmobManager/AdCardPage/Card/Panel/Close");
  w.Step(2);
  EXPECT_FALSE(w.ads.ShowingCard());
  EXPECT_FALSE(page.IsShown());
  EXPECT_EQ(w.Stored().coins, 100);
  EXPECT_FALSE(w.Shown(m.popUp));
}

TEST(MenuAds, WithoutFillEveryOfferDoesNothing) {
  MenuWorld w(Record(0, 0), {.fill = false});
  Menu& m = w.menu();
  m.StorePage();
  for (void (Menu::*offer)() : {&Menu::BuyCoins, &Menu::BuyGems}) {
    (m.*offer)();
    m.popUpConfirm->Press();
    w.Step(90);
    EXPECT_FALSE(w.ads.ShowingCard());
    EXPECT_TRUE(w.Shown(m.popUp));
    EXPECT_EQ(w.record().coins, 0);
    EXPECT_EQ(w.record().gems, 0);
    m.ClosePopUp();
  }
  // And no interstitial holds up the next round.
  w.world.scenes.Register("RoundOne", [](Scene& s) { s.CreateObject("Course"); });
  w.levels().levels = {{LevelInfo::Type::Middle, "One", "RoundOne"}};
  w.levels().LoadNextLevel(LevelInfo::Type::Middle, 0.0f, true);
  w.Step(3);
  EXPECT_EQ(w.world.Active().Name(), "RoundOne");
}

TEST(MenuAds, TheInterstitialPlaysBeforeTheNextRoundWhichWaitsForItsClose) {
  MenuWorld w(Record(0, 0), {.holdAds = true});
  w.world.scenes.Register("RoundTwo", [](Scene& s) { s.CreateObject("Course"); });
  w.levels().levels = {{LevelInfo::Type::Middle, "Two", "RoundTwo"}};
  AdPlacement* shown = Admob().InterstitialAd();
  ASSERT_TRUE(shown->IsLoaded());
  w.levels().LoadNextLevel(LevelInfo::Type::Middle, 0.0f, true);
  w.Step(2);
  ASSERT_TRUE(w.ads.ShowingCard());
  EXPECT_EQ(w.ads.ShowingCard()->format, AdPlacement::Format::Interstitial);
  EXPECT_TRUE(Admob().IsIntertitialShowing);
  EXPECT_TRUE(AdCardPage::Instance->IsShown());
  EXPECT_FALSE(AdCardPage::Instance->rewardText->Owner().ActiveInHierarchy());  // nothing to earn
  w.Step(180);  // the countdown is long over; the round waits for the close
  EXPECT_EQ(w.world.Active().Name(), "Menu");
  w.Tap("AdmobManager/AdCardPage/Card/Panel/Close");
  ASSERT_TRUE(w.StepUntil([&] { return w.world.Active().Name() == "RoundTwo"; }, 10));
  EXPECT_FALSE(Admob().IsIntertitialShowing);
  EXPECT_NE(Admob().InterstitialAd(), shown);  // the next one is being requested
  EXPECT_FALSE(AdCardPage::Instance->IsShown());
}

// The give-up time is for an ad that holds the game by itself; a card waiting on its close control is
// the player's, and the round never starts under it, however long it stays.
TEST(MenuAds, AHeldInterstitialWaitingForItsCloseIsNeverGivenUp) {
  MenuWorld w(Record(0, 0), {.holdAds = true});
  w.world.scenes.Register("RoundTwo", [](Scene& s) { s.CreateObject("Course"); });
  w.levels().levels = {{LevelInfo::Type::Middle, "Two", "RoundTwo"}};
  w.levels().interstitialTimeout = 2.0f;
  w.levels().LoadNextLevel(LevelInfo::Type::Middle, 0.0f, true);
  w.Step(2);
  ASSERT_TRUE(w.ads.ShowingCard());
  ASSERT_TRUE(w.StepUntil([&] { return AdCardPage::Instance->WaitsForClose(); }, 120));
  w.Step(600);  // ten seconds with the close control up
  EXPECT_EQ(w.world.Active().Name(), "Menu");
  EXPECT_FALSE(w.world.scenes.IsLoading());
  EXPECT_TRUE(AdCardPage::Instance->IsShown());
  w.Pad(Gamepad::Button::East);
  ASSERT_TRUE(w.StepUntil([&] { return w.world.Active().Name() == "RoundTwo"; }, 10));
}

}  // namespace
}  // namespace romp
