// The store on the game's own menu scene: the pop-ups, the random purchases, the gift reveal and the
// turning preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/PropertyAnimator.h"
#include "engine/ui/Sprites.h"
#include "game/art/SkinCatalogue.h"
#include "game/menu/MenuFixture.h"
#include "game/rules/Economy.h"

namespace romp {
namespace {

using test::MenuWorld;
using test::Record;

// Keeps catalogue order. Callers use it as the full set of ids that a purchase of this type may
// draw from.
std::vector<std::string> Of(Skin::Type type) {
  std::vector<std::string> ids;
  for (const SkinDesign& d : SkinCatalogue()) {
    if (d.type == type) ids.push_back(d.id);
  }
  return ids;
}

// The first list is taken by value, so the caller's copy stays as it was. Ids present in both
// lists come out twice, because nothing is merged or sorted.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives the ids of the whole owned grid in child order, so front() is the tile at its head. Every
// child of the holder must carry a SkinButton, since the result of GetComponent is used without a
// null check.
std::vector<std::string> FirstTileIds(Menu& m) {
  std::vector<std::string> ids;
  for (Transform* child : m.unlockedHolder->Children())
    ids.push_back(child->Owner().GetComponent<SkinButton>()->GetSkin().id);
  return ids;
}

// Confirms the purchase pop-up that the buy operation opened.
void Confirm(MenuWorld& w) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
  // checks still run. No frame is stepped here, which lets callers look at what the purchase did
  // before time moves on.
  ASSERT_TRUE(w.Shown(w.menu().popUp));
  w.menu().popUpConfirm->Press();
}

// Holds the mouse down for a frame, which opens a waiting gift box, and waits for the reveal's end.
void OpenBox(MenuWorld& w) {
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, true); });
  // The button is let go in the very next frame. Left down, it would count as held input when the
  // following purchase brings up its box.
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  ASSERT_TRUE(w.StepUntil([&] { return !w.menu().IsRevealingGift(); }, 200));
}

TEST(MenuStore, EachStoreButtonOpensItsPopUpWithOneConfirmAction) {
  MenuWorld w(Record(0, 0));
  Menu& m = w.menu();
  struct Case {
    const char* name;
    // A pointer to the member function lets one loop drive all five store buttons through the same
    // checks.
    void (Menu::*open)();
    const char* title;
    const char* body;
    std::string label;  // a price, or a localised key
    Menu::PopUpType type;
  };
  const Case cases[] = {
      {"common skin", &Menu::BuyCommonSkin, "confirm", "unlockcommonskin", "1000", Menu::PopUpType::Coins},
      {"legendary skin", &Menu::BuyLegendarySkin, "confirm", "unlocklegendaryskin", "100",
       Menu::PopUpType::Gems},
      {"free coins", &Menu::BuyCoins, "freecoins", "watchadcoins", "yes", Menu::PopUpType::Regular},
      {"free gems", &Menu::BuyGems, "freegems", "watchadgems", "yes", Menu::PopUpType::Regular},
      {"coming soon", &Menu::BuyPoison, "comingsoon", "rememberupdate", "ok", Menu::PopUpType::Regular},
  };
  m.StorePage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (m.*c.open)();
    EXPECT_TRUE(w.Shown(m.popUp));
    EXPECT_EQ(m.popUpTitle->GetText(), w.Text(c.title));
    EXPECT_EQ(m.popUpContent->GetText(), w.Text(c.body));
    // The pop-up has two label objects, one for a price and one for words, and exactly one may
    // show. The common skin shows "1000" with the coin and no gem; free coins shows the localised
    // "yes" with neither icon.
    const bool priced = c.type != Menu::PopUpType::Regular;
    const Ref<romp::Text>& shownLabel = priced ? m.popUpConfirmPriceText : m.popUpConfirmText;
    EXPECT_TRUE(shownLabel->Owner().ActiveInHierarchy());
    EXPECT_FALSE((priced ? m.popUpConfirmText : m.popUpConfirmPriceText)->Owner().ActiveInHierarchy());
    EXPECT_EQ(shownLabel->GetText(), priced ? c.label : w.Text(c.label));
    EXPECT_EQ(m.popUpCoin->ActiveInHierarchy(), c.type == Menu::PopUpType::Coins);
    EXPECT_EQ(m.popUpGem->ActiveInHierarchy(), c.type == Menu::PopUpType::Gems);
    // All the pop-ups share this one confirm button. A listener left behind by an earlier pop-up
    // would run its action along with the new one, so the count must be 1 while open and 0 after
    // closing.
    EXPECT_EQ(m.popUpConfirm->onClick.ListenerCount(), 1u);
    m.ClosePopUp();
    EXPECT_FALSE(w.Shown(m.popUp));
    EXPECT_EQ(m.popUpConfirm->onClick.ListenerCount(), 0u);
  }
  // The coming-soon pop-up's confirm just closes it.
  m.BuyPoison();
  Confirm(w);
  EXPECT_FALSE(w.Shown(m.popUp));
}

TEST(MenuStore, APurchaseNeedsTheWholePriceAndASkinLeftToDraw) {
  struct Case {
    const char* name;
    Skin::Type type;
    int coins, gems;
    bool ownsAllOfType;
    const char* title;  // the pop-up after confirming; null: the gift page
    const char* body;
  };
  // The rows sit on both sides of each price: 1000 passes and 999 fails, 100 passes and 99 fails.
  // The failing rows hold plenty of the other currency, which must not help. With every common
  // owned and 999 coins the answer is "funds", so the price is checked before whether a skin is
  // left.
  const Case cases[] = {
      {"exactly 1000 coins", Skin::Type::Common, 1000, 0, false, nullptr, nullptr},
      {"999 coins", Skin::Type::Common, 999, 500, false, "funds", "watchadcoins"},
      {"exactly 100 gems", Skin::Type::Legendary, 0, 100, false, nullptr, nullptr},
      {"99 gems", Skin::Type::Legendary, 5000, 99, false, "funds", "watchadgems"},
      {"every common owned, coins enough", Skin::Type::Common, 1000, 0, true, "congrat", "allcommonskins"},
      {"every common owned, coins short", Skin::Type::Common, 999, 0, true, "funds", "watchadcoins"},
      {"every legendary owned, gems enough", Skin::Type::Legendary, 0, 100, true, "congrat",
       "alllegendaryskins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> start = {"common_sunny", "common_minty"};
    const std::vector<std::string> owned = c.ownsAllOfType ? With(start, Of(c.type)) : start;
    MenuWorld w(Record(c.coins, c.gems, owned));
    Menu& m = w.menu();
    m.StorePage();
    (c.type == Skin::Type::Common ? m.BuyCommonSkin() : m.BuyLegendarySkin());
    Confirm(w);
    // Read straight after the confirm, with no frame in between, so a save put off to a later
    // frame would fail here.
    const SaveData after = w.Stored();
    if (!c.title) {
      // Paid, drawn, owned and stored in that same step, before the box opens.
      const int price = c.type == Skin::Type::Common ? 1000 : 100;
      // One currency pays and the other stays untouched: 1000 coins become 0 for a common skin,
      // and 100 gems become 0 for a legendary one.
      EXPECT_EQ(after.coins, c.coins - (c.type == Skin::Type::Common ? price : 0));
      EXPECT_EQ(after.gems, c.gems - (c.type == Skin::Type::Legendary ? price : 0));
      ASSERT_EQ(after.unlockedSkins.size(), owned.size() + 1);
      // A new skin is appended to the record, so the last id is the one just drawn.
      const std::string drawn = after.unlockedSkins.back();
      const std::vector<std::string> kind = Of(c.type);
      EXPECT_NE(std::find(kind.begin(), kind.end(), drawn), kind.end()) << drawn;
      // A count of 1 shows that the draw skipped what was already owned; drawing common_minty
      // again would give 2.
      EXPECT_EQ(std::count(after.unlockedSkins.begin(), after.unlockedSkins.end(), drawn), 1);
      EXPECT_TRUE(w.Shown(m.giftPage));
      EXPECT_FALSE(w.Shown(m.storePage));
      // The menu's own character is hidden while the gift page shows the new skin on a character
      // of its own.
      EXPECT_FALSE(m.player->Owner().ActiveSelf());
      EXPECT_EQ(m.giftPagePlayer->CurrentSkin()->id, drawn);
      EXPECT_EQ(FirstTileIds(m).front(), drawn);  // heads the owned grid at once
      EXPECT_EQ(m.giftSkinButton->GetSkin().id, drawn);
      // Owned is not yet worn: the new tile has no check until Use is pressed.
      EXPECT_FALSE(m.giftSkinButton->state->Enabled());
      EXPECT_EQ(w.audio->PlaysOf("coin").size(), 1u);
      // A crash now, before the box is opened: the next run owns the skin and has paid for it.
      MenuWorld next(after);
      EXPECT_EQ(FirstTileIds(next.menu()).front(), drawn);
      EXPECT_EQ(next.record().coins, after.coins);
      EXPECT_EQ(next.record().gems, after.gems);
    } else {
      EXPECT_EQ(after.coins, c.coins);
      EXPECT_EQ(after.gems, c.gems);
      EXPECT_EQ(after.unlockedSkins, owned);
      EXPECT_FALSE(w.Shown(m.giftPage));
      EXPECT_TRUE(w.Shown(m.popUp));
      EXPECT_EQ(m.popUpTitle->GetText(), w.Text(c.title));
      EXPECT_EQ(m.popUpContent->GetText(), w.Text(c.body));
      // The confirm press that was refused came from this same button, so its old listener must be
      // gone and the follow-up pop-up's single one in place.
      EXPECT_EQ(m.popUpConfirm->onClick.ListenerCount(), 1u);
    }
  }
}

TEST(MenuStore, NoSkinIsDrawnTwiceAndTheLastOneEndsTheKind) {
  const std::vector<std::string> legendaries = Of(Skin::Type::Legendary);
  const int price = Economy::PriceOf(Economy::Item::LegendarySkin).amount;
  // The extra 150 is more than one further price of 100. The refusal after the loop therefore
  // comes from having no skin left, not from a lack of gems. With three skins the start would be 3
  // * 100 + 150 = 450, ending at 150.
  MenuWorld w(Record(0, price * int(legendaries.size()) + 150));
  Menu& m = w.menu();
  m.StorePage();
  std::set<std::string> drawn;
  for (size_t i = 0; i < legendaries.size(); ++i) {
    m.BuyLegendarySkin();
    Confirm(w);
    ASSERT_TRUE(w.Shown(m.giftPage)) << "purchase " << i;
    drawn.insert(w.Stored().unlockedSkins.back());
    // The reveal has to finish before Back, so that each round starts again from the store.
    OpenBox(w);
    m.Back();
  }
  // There were exactly as many purchases as legendary skins, so covering the whole set also proves
  // that no draw repeated.
  EXPECT_EQ(drawn, std::set<std::string>(legendaries.begin(), legendaries.end()));
  EXPECT_EQ(w.Stored().gems, 150);
  m.BuyLegendarySkin();
  Confirm(w);
  EXPECT_EQ(m.popUpTitle->GetText(), w.Text("congrat"));
  EXPECT_EQ(w.Stored().gems, 150);
}

TEST(MenuStore, TheBoxOpensOnATouchThenConfettiThenTheUseAndBackControls) {
  MenuWorld w(Record(1000, 0));
  Menu& m = w.menu();
  PropertyAnimator& box = *m.giftAnimator;
  m.StorePage();
  m.BuyCommonSkin();
  Confirm(w);
  w.Step(60);  // nobody touches the screen: the box waits
  EXPECT_EQ(box.CurrentClip()->Name(), "Closed");
  EXPECT_TRUE(m.giftTapHint->ActiveSelf());
  EXPECT_FALSE(m.useButton->Owner().ActiveSelf());
  EXPECT_TRUE(w.audio->PlaysOf("confetti").empty());

  // The touch is injected in the frame that the next call runs, hence the one added to the current
  // count.
  const int64_t touched = Time::FrameCount() + 1;
  w.Frame([](Input& in) { in.InjectTouch(0, Touch::Phase::Began, Vec2(640, 360)); });
  // Depending on whether the animator has already used the trigger in this frame, it is either
  // still set or the clip has changed; both count as opening.
  EXPECT_TRUE(box.IsTriggerSet("Open") || box.CurrentClip()->Name() == "Open");
  w.Frame([](Input& in) { in.InjectTouch(0, Touch::Phase::Ended, Vec2(640, 360)); });
  ASSERT_TRUE(w.StepUntil([&] { return !w.audio->PlaysOf("confetti").empty(); }, 60));
  const PlayRecord confetti = w.audio->PlaysOf("confetti").front();
  EXPECT_TRUE(confetti.oneShot);
  EXPECT_FLOAT_EQ(confetti.volumeScale, 0.5f);
  // Frames are turned into seconds at 60 a second: 0.4 s is 24 frames, and the tolerance of 0.05 s
  // allows 3 either way.
  EXPECT_NEAR(double(confetti.frame - touched) / 60.0, 0.4, 0.05);
  EXPECT_EQ(box.CurrentClip()->Name(), "Open");
  EXPECT_FALSE(m.useButton->Owner().ActiveSelf());  // a second of confetti first
  ASSERT_TRUE(w.StepUntil([&] { return m.useButton->Owner().ActiveSelf(); }, 80));
  EXPECT_NEAR(double(Time::FrameCount() - confetti.frame) / 60.0, 1.0, 0.05);
  EXPECT_TRUE(m.giftBackButton->ActiveSelf());
  EXPECT_EQ(m.giftSkinNameText->GetText(), m.giftPagePlayer->CurrentSkin()->name);

  // Use wears the new skin: the check moves to its tile at the head of the grid, and Use is spent.
  const std::string drawn = m.giftSkinButton->GetSkin().id;
  w.Tap("MenuCanvas/GiftPage/UseButton");
  EXPECT_EQ(w.Stored().currentSkin, drawn);
  // Compares the tile objects themselves, so a second tile with the same skin id would not pass.
  EXPECT_EQ(m.currentSkinButton.Get(), m.giftSkinButton.Get());
  EXPECT_TRUE(m.giftSkinButton->state->Enabled());
  EXPECT_FALSE(m.useButton->Interactable());
  EXPECT_EQ(w.Label(*m.useButton), w.Text("used"));
  EXPECT_EQ(m.player->CurrentSkin()->id, drawn);
  w.Tap("MenuCanvas/GiftPage/BackButton");
  EXPECT_TRUE(w.Shown(m.storePage));
  EXPECT_TRUE(m.player->Owner().ActiveSelf());
  // The tile it had among the locked ones stays there, under its lock, until the menu loads again.
  bool stillLocked = false;
  for (Transform* child : m.lockedHolder->Children()) {
    stillLocked |= child->Owner().GetComponent<SkinButton>()->GetSkin().id == drawn;
  }
  EXPECT_TRUE(stillLocked);
}

TEST(MenuStore, AHeldFingerOpensTheBoxAtOnceAndTheConfirmingKeyDoesNot) {
  {
    MenuWorld w(Record(1000, 0));
    Menu& m = w.menu();
    m.StorePage();
    m.BuyCommonSkin();
    // The finger is already down when the purchase goes through.
    w.Frame([](Input& in) { in.InjectTouch(0, Touch::Phase::Began, Vec2(100, 100)); });
    Confirm(w);
    // No frame has run since the confirm, so the clip cannot be relied on yet. The trigger shows
    // that the purchase itself noticed the finger already down.
    EXPECT_TRUE(m.giftAnimator->IsTriggerSet("Open"));
  }
  {
    MenuWorld w(Record(1000, 0));
    Menu& m = w.menu();
    m.StorePage();
    m.BuyCommonSkin();
    // The confirm runs inside the input callback so that the purchase and the key's press fall in
    // the same frame. That press has been spent on the pop-up and must not open the box as well.
    w.Frame([&](Input& in) {
      in.InjectKey(Key::Enter, true);
      Confirm(w);  // pressed in the frame in which Enter went down
    });
    w.Frame([](Input& in) { in.InjectKey(Key::Enter, false); });
    w.Step(30);
    EXPECT_EQ(m.giftAnimator->CurrentClip()->Name(), "Closed");
    // A fresh press after the release does open it, which shows that the key was ignored earlier
    // for its timing and not for being a key.
    w.PressKey(Key::Enter);
    EXPECT_EQ(m.giftAnimator->CurrentClip()->Name(), "Open");
  }
}

TEST(MenuStore, ThePreviewShowsEverySkinOfEachGroupInTurnAndWrapsEachOnItsOwn) {
  MenuWorld w(Record(0, 0));
  Menu& m = w.menu();
  // Headless, every icon is the same star: give each skin a picture of its own to follow them.
  std::vector<std::shared_ptr<Sprite>> commons, others;
  // The loop takes references, so the menu's own entries get the new pictures, while the local
  // list keeps the same pointers for looking them up.
  for (Skin& s : m.commonSkins) commons.push_back(s.sprite = std::make_shared<Sprite>());
  for (Skin& s : m.legendarySkins) others.push_back(s.sprite = std::make_shared<Sprite>());
  const auto indexIn = [](const std::vector<std::shared_ptr<Sprite>>& list,
                          const std::shared_ptr<Sprite>& s) {
    // Matches by pointer. A sprite that is not in the list gives the list's size, which is why a
    // picture from before the swap reads as something other than 0.
    return int(std::find(list.begin(), list.end(), s) - list.begin());
  };
  w.Step(30);
  EXPECT_NE(indexIn(commons, m.common->sprite), 0);  // nothing turns while the store is closed
  m.StorePage();
  std::vector<int> shownCommon, shownOther;
  std::shared_ptr<Sprite> last;
  // Two pictures beyond the full list are enough to see the wrap. The limit of 900 frames, 15
  // seconds at 60 a second, keeps a preview that never turns from looping forever.
  for (int frame = 0; frame < 60 * 15 && shownCommon.size() < commons.size() + 2; ++frame) {
    w.Step();
    if (m.common->sprite != last) {
      last = m.common->sprite;
      shownCommon.push_back(indexIn(commons, m.common->sprite));
      // The other group is sampled at the moment the common picture changes, so the two have to
      // turn in the same frame for the indices to line up.
      shownOther.push_back(indexIn(others, m.legendary->sprite));
    }
    // Each picture stays within its width, and the sparkles within full opacity.
    EXPECT_GE(m.common->GetTransform().localScale.x, 0.0f);
    EXPECT_LE(m.common->GetTransform().localScale.x, 1.0f);
    EXPECT_LE(m.star1->color.a, 1.0f);
  }
  ASSERT_EQ(shownCommon.size(), commons.size() + 2);
  for (size_t i = 0; i < shownCommon.size(); ++i) {
    // Each group wraps at its own length. With 12 commons and 8 others, the 14 samples read 0 to
    // 11, 0, 1 for the commons and 0 to 7, then 0 to 5 for the others.
    EXPECT_EQ(shownCommon[i], int(i % commons.size())) << i;
    EXPECT_EQ(shownOther[i], int(i % others.size())) << i;
  }
}

}  // namespace
}  // namespace romp
