// The menu's pages, Back, the statistics, the name and the start of a tournament, on the game's own
// menu scene, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "game/characters/Player.h"
#include "game/menu/AdmobManager.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

using test::MenuWorld;
using test::Record;

float Yaw(MenuWorld& w) {
  return EulerAngles(w.menu().player->Owner().GetTransform().localRotation).y;
}

const std::string& Worn(MenuWorld& w) {
  return w.menu().player->CurrentSkin()->id;
}

// The first tile under a holder whose skin has this id.
SkinButton* TileOf(const Ref<Transform>& holder, const std::string& id) {
  for (Transform* child : holder->Children()) {
    SkinButton* tile = child->Owner().GetComponent<SkinButton>();
    if (tile && tile->GetSkin().id == id) return tile;
  }
  return nullptr;
}

// Buys a common skin with the coins the record has, and waits until the gift is revealed.
void BuyAndReveal(MenuWorld& w) {
  w.menu().StorePage();
  w.menu().BuyCommonSkin();
  w.menu().popUpConfirm->Press();
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, true); });
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  ASSERT_TRUE(w.StepUntil([&] { return !w.menu().IsRevealingGift(); }, 200));
}

TEST(MenuPages, BackClosesThePageOnTopAndOnlyThat) {
  struct Case {
    const char* name;
    std::function<void(MenuWorld&)> open;          // gets the menu into the state to leave
    std::function<Ref<SceneObject>(Menu&)> after;  // the page Back leads to
    float yaw;
    std::function<void(MenuWorld&)> check;  // what else Back must have done
  };
  const std::vector<Case> cases = {
      {"store opened from the main page",
       [](MenuWorld& w) { w.menu().StorePage(); },
       [](Menu& m) { return m.mainPage; },
       Menu::kMainYaw,
       {}},
      {"store opened from the skin page by a locked skin",
       [](MenuWorld& w) {
         w.menu().SkinPage();
         w.menu().PreviewSkin(TileOf(w.menu().lockedHolder, "common_teddy"));
         w.menu().SelectSkin();
       },
       [](Menu& m) { return m.skinPage; }, Menu::kSkinPageYaw,
       [](MenuWorld& w) {
         // The preview is as it was: the locked skin on the character, its tile marked.
         EXPECT_EQ(Worn(w), "common_teddy");
         EXPECT_EQ(w.menu().currentPreviewSkinButton->GetSkin().id, "common_teddy");
         // The second Back leaves the skin page and puts the worn skin back on.
         w.menu().Back();
         w.Settle();
         EXPECT_TRUE(w.Shown(w.menu().mainPage));
         EXPECT_EQ(Worn(w), "common_sunny");
         EXPECT_FALSE(w.menu().skinPageOpened);
       }},
      {"skin page with an unconfirmed preview",
       [](MenuWorld& w) {
         w.menu().SkinPage();
         w.menu().PreviewSkin(TileOf(w.menu().unlockedHolder, "common_minty"));
       },
       [](Menu& m) { return m.mainPage; }, Menu::kMainYaw,
       [](MenuWorld& w) {
         Menu& m = w.menu();
         EXPECT_EQ(Worn(w), "common_sunny");
         EXPECT_EQ(m.currentPreviewSkinButton.Get(), m.currentSkinButton.Get());
         EXPECT_TRUE(m.currentSkinButton->selector->ActiveSelf());
         EXPECT_FALSE(TileOf(m.unlockedHolder, "common_minty")->selector->ActiveSelf());
         EXPECT_FALSE(m.selectButton->Interactable());
         EXPECT_EQ(w.Label(*m.selectButton), w.Text("selected"));
         EXPECT_EQ(w.Stored().currentSkin, "common_sunny");  // nothing was selected
       }},
      {"reward page",
       [](MenuWorld& w) {
         w.levels().tournament.Record({LevelResult::Result::Lose, {LevelInfo::Type::Beginning, "B", "B"}});
         w.menu().Reward();
         w.Settle();
         w.audio->Clear();
       },
       [](Menu& m) { return m.mainPage; }, Menu::kMainYaw,
       [](MenuWorld& w) {
         // The menu music starts again from its beginning and the dance is over.
         const auto plays = w.audio->PlaysOf("menu_music");
         ASSERT_EQ(plays.size(), 1u);
         EXPECT_FALSE(plays[0].oneShot);
         EXPECT_EQ(w.menu().player->animator->CurrentStateName(), "Locomotion");
       }},
      {"gift page",
       [](MenuWorld& w) {
         w.record().coins = 1000;
         BuyAndReveal(w);
       },
       [](Menu& m) { return m.storePage; }, Menu::kMainYaw,
       [](MenuWorld& w) {
         Menu& m = w.menu();
         EXPECT_FALSE(w.Shown(m.giftPage));
         EXPECT_TRUE(m.player->Owner().ActiveSelf());
         EXPECT_FALSE(m.giftAnimator->Owner().ActiveSelf());
         EXPECT_FALSE(m.useButton->Owner().ActiveSelf());
         EXPECT_FALSE(m.giftBackButton->ActiveSelf());
         EXPECT_TRUE(m.useButton->Interactable());
         EXPECT_EQ(w.Label(*m.useButton), w.Text("use"));
       }},
      {"the main page alone", [](MenuWorld&) {}, [](Menu& m) { return m.mainPage; }, Menu::kMainYaw, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWorld w(Record(0, 0));
    c.open(w);
    w.Step();
    w.menu().Back();
    w.Settle();
    Menu& m = w.menu();
    const Ref<SceneObject> expected = c.after(m);
    for (const Ref<SceneObject>& page : {m.mainPage, m.skinPage, m.storePage, m.rewardPage, m.giftPage}) {
      // The store opened from the skin page leaves the skin page open beneath it.
      const bool beneath = page == m.skinPage && m.skinPageOpened;
      EXPECT_EQ(w.Shown(page), page == expected || beneath) << page->name;
    }
    EXPECT_NEAR(std::remainder(Yaw(w) - c.yaw, 360.0f), 0.0f, 0.5f);
    if (c.check) c.check(w);
  }
}

TEST(MenuPages, TheNameFieldKeepsAnyTextUpToItsLimit) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const std::vector<Case> cases = {
      {"", "Player"},                                // nothing typed: the default name
      {"   ", "   "},                                // blanks are a name, kept as typed
      {"Ana Pingüino", "Ana Pingüino"},              //
      {"<b>Zoe</b>", "<b>Zoe</b>"},                  // markup is text, not style
      {"ÑandúÑandúÑandúÑandú", "ÑandúÑandúÑandúÑ"},  // cut at 16 characters, not bytes
      {"🐧 Pingu 🐧", "🐧 Pingu 🐧"},
  };
  MenuWorld w(Record(0, 0));
  w.Tap("MenuCanvas/MainPage/ProfileButton");
  ASSERT_TRUE(w.Shown(w.menu().profilePopUp));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.Tap("MenuCanvas/ProfilePopUp/Panel/NameField");
    ASSERT_TRUE(w.menu().nameInput->IsFocused());
    w.PressKey(Key::End);
    for (int i = 0; i < 40 && !w.menu().nameInput->GetText().empty(); ++i) w.PressKey(Key::Backspace);
    ASSERT_EQ(w.menu().nameInput->GetText(), "") << "caret at " << w.menu().nameInput->CaretPosition();
    w.Type(c.typed);
    w.PressKey(Key::Enter);
    EXPECT_FALSE(w.menu().nameInput->IsFocused());
    EXPECT_EQ(w.record().playerName, c.kept);
    EXPECT_EQ(w.Stored().playerName, c.kept);
    EXPECT_EQ(Player::PlayerName, c.kept);
    EXPECT_EQ(w.menu().nameText->GetText(), c.kept);
    EXPECT_FALSE(w.menu().nameText->richText);
  }
  // The saved name comes back in the field and on the main page of the next run.
  MenuWorld again(w.Stored());
  EXPECT_EQ(again.menu().nameInput->GetText(), cases.back().kept);
  EXPECT_EQ(again.menu().nameText->GetText(), cases.back().kept);
}

TEST(MenuPages, TheCountsArePlainDecimalIntegersOnBothPages) {
  SaveData r = Record(1000, 123456);
  r.trophies = 7;
  r.crowns = 2000000;
  MenuWorld w(r);
  Menu& m = w.menu();
  EXPECT_EQ(m.coinsText->GetText(), "1000");
  EXPECT_EQ(m.gemsText->GetText(), "123456");
  EXPECT_EQ(m.trophiesText->GetText(), "7");
  EXPECT_EQ(m.profileTrophiesText->GetText(), "7");
  EXPECT_EQ(m.crownText->GetText(), "2000000");
  EXPECT_EQ(m.profileCrownText->GetText(), "2000000");
  // A change rolls up to the new count and ends on it exactly.
  w.record().coins = 1234;
  m.UpdateStatsUI();
  w.Step();
  EXPECT_NE(m.coinsText->GetText(), "1234");
  w.Settle();
  EXPECT_EQ(m.coinsText->GetText(), "1234");
}

TEST(MenuPages, PlayShowsTheLoadingPageAndLoadsABeginningLevelASecondLater) {
  MenuWorld w(Record(0, 0));
  w.world.scenes.Register("RoundOne", [](Scene& s) { s.CreateObject("Course"); });
  w.levels().levels = {{LevelInfo::Type::Beginning, "One", "RoundOne"},
                       {LevelInfo::Type::Menu, "Menu", "Menu"}};
  ASSERT_TRUE(AdmobManager::Instance->InterstitialAd()->IsLoaded());
  w.TouchTap("MenuCanvas/MainPage/PlayButton");  // a finger, as on a phone
  Menu& m = w.menu();
  EXPECT_FALSE(w.Shown(m.mainPage));
  EXPECT_TRUE(w.Shown(m.loadPage));
  EXPECT_EQ(m.player->animator->GetFloat("Move"), 1.0f);
  EXPECT_EQ(m.CharacterYaw(), Menu::kPlayYaw);
  EXPECT_EQ(w.levels().currentLevel.type, LevelInfo::Type::Beginning);
  // One tournament: the play button went with the main page, and neither it nor the keys start another.
  const int requests = w.levels().LoadRequests();
  w.ButtonAt("MenuCanvas/MainPage/PlayButton").Press();
  w.PressKey(Key::Enter);
  EXPECT_EQ(w.levels().LoadRequests(), requests);
  w.Step(46);  // under a second since the tap
  EXPECT_EQ(w.world.Active().Name(), "Menu");
  ASSERT_TRUE(w.StepUntil([&] { return w.world.Active().Name() == "RoundOne"; }, 20));
  // No advertisement before the first round, though one was ready.
  EXPECT_FALSE(w.ads.ShowingCard());
}

}  // namespace
}  // namespace romp
