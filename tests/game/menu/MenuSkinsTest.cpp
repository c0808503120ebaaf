// The skin collection on the game's own menu scene: the grid, previews, selection and a damaged record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/PortraitRenderer.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/SkinCatalogue.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

using test::MenuWorld;
using test::Record;

std::vector<std::string> Ids(const Ref<Transform>& holder) {
  std::vector<std::string> ids;
  for (Transform* child : holder->Children()) {
    if (SkinButton* tile = child->Owner().GetComponent<SkinButton>()) ids.push_back(tile->GetSkin().id);
  }
  return ids;
}

SkinButton* TileOf(const Ref<Transform>& holder, const std::string& id) {
  for (Transform* child : holder->Children()) {
    SkinButton* tile = child->Owner().GetComponent<SkinButton>();
    if (tile && tile->GetSkin().id == id) return tile;
  }
  return nullptr;
}

TEST(MenuSkins, OwnedTilesComeNewestFirstAndTheRestFollowInListOrderUnderALock) {
  MenuWorld w(Record(0, 0, {"common_sunny", "common_minty", "legendary_robo"}, "common_minty"));
  Menu& m = w.menu();
  EXPECT_EQ(Ids(m.unlockedHolder),
            (std::vector<std::string>{"legendary_robo", "common_minty", "common_sunny"}));
  std::vector<std::string> rest;
  for (const SkinDesign& d : SkinCatalogue()) {
    if (d.id != "common_sunny" && d.id != "common_minty" && d.id != "legendary_robo") rest.push_back(d.id);
  }
  EXPECT_EQ(Ids(m.lockedHolder), rest);

  for (const std::string& id : Ids(m.lockedHolder)) {
    const SkinButton& tile = *TileOf(m.lockedHolder, id);
    EXPECT_TRUE(tile.state->Enabled()) << id;
    EXPECT_EQ(tile.state->sprite, m.locked) << id;
    EXPECT_EQ(tile.state->color, Color::White) << id;
  }
  // Exactly the worn tile carries the tinted check and the selection frame.
  for (const std::string& id : Ids(m.unlockedHolder)) {
    const SkinButton& tile = *TileOf(m.unlockedHolder, id);
    const bool worn = id == "common_minty";
    EXPECT_EQ(tile.state->Enabled(), worn) << id;
    EXPECT_EQ(tile.selector->ActiveSelf(), worn) << id;
    if (worn) {
      EXPECT_EQ(tile.state->sprite, m.checkMark);
      EXPECT_EQ(tile.state->color, m.checkmarkColor);
    }
  }
  EXPECT_EQ(m.player->CurrentSkin()->id, "common_minty");
  EXPECT_EQ(m.currentSkinButton->GetSkin().id, "common_minty");

  // Rarity decides the label and the background; an epic skin reads as common.
  const struct {
    const char* id;
    const char* label;
    bool legendaryBox;
  } looks[] = {{"legendary_robo", "legendary", true},
               {"epic_dino", "common", false},
               {"common_teddy", "common", false}};
  for (const auto& look : looks) {
    SkinButton* tile = TileOf(m.unlockedHolder, look.id);
    if (!tile) tile = TileOf(m.lockedHolder, look.id);
    ASSERT_NE(tile, nullptr) << look.id;
    EXPECT_EQ(tile->typeText->GetText(), w.Text(look.label)) << look.id;
    EXPECT_EQ(tile->background->sprite, look.legendaryBox ? m.legendaryColorBox : m.commonColorBox)
        << look.id;
    EXPECT_EQ(tile->nameText->GetText(), tile->GetSkin().name) << look.id;
  }
  // The store shows the commons in one group and every other kind in the other.
  EXPECT_EQ(m.commonSkins.size(), 12u);
  EXPECT_EQ(m.legendarySkins.size(), 8u);
  EXPECT_EQ(m.legendarySkins.front().id, "epic_ninja");
}

TEST(MenuSkins, ThePreviewSetsTheSelectButtonAndSelectingSavesAtOnce) {
  MenuWorld w(Record(0, 0, {"common_sunny", "common_minty"}, "common_sunny"));
  Menu& m = w.menu();
  w.Tap("MenuCanvas/MainPage/SkinsButton");
  ASSERT_TRUE(w.Shown(m.skinPage));
  w.Settle();
  struct Case {
    const char* id;
    bool owned;
    bool clickable;
    const char* label;
  };
  const Case cases[] = {
      {"common_minty", true, true, "select"},
      {"common_sunny", true, false, "selected"},
      {"legendary_comet", false, true, "gotostore"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SkinButton* tile = TileOf(c.owned ? m.unlockedHolder : m.lockedHolder, c.id);
    ASSERT_NE(tile, nullptr);
    m.PreviewSkin(tile);
    EXPECT_EQ(m.player->CurrentSkin()->id, c.id);
    EXPECT_TRUE(tile->selector->ActiveSelf());
    EXPECT_EQ(m.selectButton->Interactable(), c.clickable);
    EXPECT_EQ(w.Label(*m.selectButton), w.Text(c.label));
  }
  // Go to store: the store opens over the skin page, which stays open, and the character keeps the preview.
  w.Tap("MenuCanvas/SkinPage/Content/SelectButton");
  EXPECT_TRUE(w.Shown(m.storePage));
  EXPECT_TRUE(w.Shown(m.skinPage));
  EXPECT_EQ(m.player->CurrentSkin()->id, "legendary_comet");
  EXPECT_EQ(w.Stored().currentSkin, "common_sunny");  // a preview saves nothing
  // Nothing of the skin page shows through the store or takes its presses.
  SceneObject* content = w.Find("MenuCanvas/SkinPage/Content");
  EXPECT_FALSE(content->ActiveInHierarchy());
  m.Back();
  w.Step();
  EXPECT_TRUE(content->ActiveInHierarchy());

  // A tap on a tile previews it; select wears it and saves it in the same step.
  w.Settle();
  const std::string tilePath = "MenuCanvas/SkinPage/Content/GridPanel/Window/Content/Owned/SkinTile";
  w.Tap(tilePath);  // the first owned tile: minty, the newest
  EXPECT_EQ(m.currentPreviewSkinButton->GetSkin().id, "common_minty");
  m.SelectSkin();
  EXPECT_EQ(w.Stored().currentSkin, "common_minty");
  EXPECT_EQ(m.currentSkinButton->GetSkin().id, "common_minty");
  EXPECT_TRUE(m.currentSkinButton->state->Enabled());
  EXPECT_FALSE(TileOf(m.unlockedHolder, "common_sunny")->state->Enabled());
  EXPECT_FALSE(m.selectButton->Interactable());
  EXPECT_EQ(w.Label(*m.selectButton), w.Text("selected"));

  // The next run's menu wears the selected skin.
  MenuWorld again(w.Stored());
  EXPECT_EQ(again.menu().player->CurrentSkin()->id, "common_minty");
}

TEST(MenuSkins, ARecordThatBreaksItsRulesStillGivesAWornSkinAndKeepsWhatItOwns) {
  // An owned id this game does not know (a record of another version), worn.
  MenuWorld w(Record(0, 0, {"common_sunny", "common_gone", "common_minty"}, "common_gone"));
  Menu& m = w.menu();
  EXPECT_EQ(Ids(m.unlockedHolder), (std::vector<std::string>{"common_minty", "common_sunny"}));
  // The newest owned skin is worn instead, and the record says so.
  ASSERT_TRUE(m.currentSkinButton);
  EXPECT_EQ(m.currentSkinButton->GetSkin().id, "common_minty");
  EXPECT_EQ(m.player->CurrentSkin()->id, "common_minty");
  EXPECT_EQ(w.Stored().currentSkin, "common_minty");
  // Nothing owned is dropped, the unknown skin included.
  for (const char* id : {"common_sunny", "common_gone", "common_minty"}) {
    EXPECT_NE(std::find(w.record().unlockedSkins.begin(), w.record().unlockedSkins.end(), id),
              w.record().unlockedSkins.end());
  }
  m.SkinPage();
  m.Back();  // must not fail on the repaired selection
  EXPECT_TRUE(w.Shown(m.mainPage));
}

// 100,000 unknown ids once gave 200,000 log lines, each id raw: one line a run says it all.
TEST(MenuSkins, UnknownOwnedSkinsAreWarnedAboutOnceARunWithACountAndAFewIdsCutShort) {
  std::vector<std::string> owned = {"common_sunny"};
  const std::string longId = "from_a_later_version_" + std::string(5000, 'z') + "\nnext line";
  owned.push_back(longId);
  for (int i = 0; i < 999; ++i) owned.push_back("gone_" + std::to_string(i));
  owned.push_back("common_minty");
  testing::internal::CaptureStderr();
  {
    MenuWorld w(Record(0, 0, owned, "common_minty"));
    // Back to the menu twice more, as after two tournaments.
    for (int visit = 0; visit < 2; ++visit) {
      w.world.scenes.LoadScene("Menu");
      w.Step(12);
    }
    EXPECT_EQ(Ids(w.menu().unlockedHolder), (std::vector<std::string>{"common_minty", "common_sunny"}));
    EXPECT_EQ(w.record().unlockedSkins, owned);  // they stay saved
  }
  const std::string log = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
    if (log.find("skin", at) < end) lines.push_back(log.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 1u) << log.substr(0, 2000);
  const std::string& line = lines[0];
  EXPECT_NE(line.find("1000"), std::string::npos) << line;
  EXPECT_NE(line.find("from_a_later_version_zz"), std::string::npos) << line;
  EXPECT_NE(line.find("gone_0"), std::string::npos) << line;
  EXPECT_EQ(line.find("gone_999"), std::string::npos) << line;
  EXPECT_LT(line.size(), 300u) << line;
}

// Texts the menu sets as it runs (the tiles' rarity, the select button) follow a change of language
// made on the settings page, without a reload.
TEST(MenuSkins, TheTilesAndTheSelectButtonFollowALanguageChange) {
  const Settings saved = Settings::Get();
  Settings::Get().language = Settings::Language::Default;
  Settings::Changed();
  MenuWorld w(Record(0, 0, {"common_sunny", "legendary_robo"}, "common_sunny"));
  Menu& m = w.menu();
  SkinButton* legendary = TileOf(m.unlockedHolder, "legendary_robo");
  SkinButton* common = TileOf(m.lockedHolder, "common_teddy");
  ASSERT_NE(legendary, nullptr);
  ASSERT_NE(common, nullptr);
  w.Tap("MenuCanvas/MainPage/SkinsButton");
  w.Settle();
  m.PreviewSkin(legendary);
  auto label = [&] { return w.Label(*m.selectButton); };
  const std::string englishLegendary = legendary->typeText->GetText();
  const std::string englishSelect = label();
  for (const Settings::Language language : {Settings::Language::Spanish, Settings::Language::Default}) {
    Settings::Get().language = language;
    Settings::Changed();
    w.Step(2);
    SCOPED_TRACE(Settings::LanguageName(language));
    EXPECT_EQ(legendary->typeText->GetText(), w.Text("legendary"));
    EXPECT_EQ(common->typeText->GetText(), w.Text("common"));
    EXPECT_EQ(label(), w.Text("select"));
  }
  EXPECT_EQ(legendary->typeText->GetText(), englishLegendary);
  EXPECT_EQ(label(), englishSelect);
  Settings::Get().language = Settings::Language::Spanish;
  Settings::Changed();
  w.Step(2);
  EXPECT_NE(label(), englishSelect) << "the table has a Spanish select";
  Settings::Get() = saved;
  Settings::Changed();
}

}  // namespace
}  // namespace romp

namespace romp {
namespace {

// The skin pictures are drawn as they first come on screen: none while the menu starts, the grid's
// visible cells when the page opens, the rest as they scroll into view, the store's previews as they
// turn; never one shown before it is drawn, and none drawn twice.
TEST(MenuSkins, EachSkinPictureIsDrawnOnceWhenItFirstShowsAndNoCellShowsBlank) {
  test::PortraitRenderer renderer;
  test::MenuWorld w(test::Record(5000, 500));
  Menu& m = w.menu();
  int blankFrames = 0;
  w.world.loop.AddDrawHook([&] { blankFrames += renderer.BlankCellsShown() > 0 ? 1 : 0; });
  const int skins = static_cast<int>(SkinCatalogue().size());
  EXPECT_EQ(renderer.Drawings(), 0) << "the main page shows no skin picture";
  EXPECT_EQ(renderer.TargetsMade(), 0) << "nor holds memory for one";

  w.Tap("MenuCanvas/MainPage/SkinsButton");
  ASSERT_TRUE(w.Shown(m.skinPage));
  w.Settle();
  const int opened = renderer.Drawings();
  EXPECT_GE(opened, 3) << "the owned tiles and the first locked row";
  EXPECT_LT(opened, skins) << "the cells below the window wait";

  ScrollRect* scroll = w.Find("MenuCanvas/SkinPage/Content/GridPanel/Window")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  for (float to = 0.25f; to <= 1.0f; to += 0.25f) {
    scroll->SetNormalizedPosition(Vec2(0.0f, to));
    w.Step(2);
  }
  EXPECT_GT(renderer.Drawings(), opened);
  EXPECT_EQ(renderer.Drawings(), skins) << "every tile has been on screen once";

  w.Tap("MenuCanvas/SkinPage/Content/BackButton");
  w.Tap("MenuCanvas/MainPage/StoreButton");
  ASSERT_TRUE(w.Shown(m.storePage));
  w.Step(600);  // the previews turn through every skin
  EXPECT_EQ(blankFrames, 0);
  EXPECT_EQ(renderer.MostDrawingsOfOne(), 1);
  // Drawn as at any other time, not in the menu's close shadow range, which the menu keeps.
  EXPECT_EQ(renderer.DrawnUnlikeStandard(), 0);
  EXPECT_LT(RenderSettings::Get().shadowDistance, RenderSettings{}.shadowDistance);
}

// The store opened first: its turning previews get their pictures as they come round, and the
// skin page opened later gets the pictures of its visible cells.
TEST(MenuSkins, TheStoreOpenedFirstDrawsItsPreviewsAndTheSkinPageLaterItsCells) {
  test::PortraitRenderer renderer;
  test::MenuWorld w(test::Record(5000, 500));
  int blankFrames = 0;
  w.world.loop.AddDrawHook([&] { blankFrames += renderer.BlankCellsShown() > 0 ? 1 : 0; });
  w.Tap("MenuCanvas/MainPage/StoreButton");
  w.Step(60);
  const int store = renderer.Drawings();
  EXPECT_GE(store, 2) << "a common and a legendary preview";
  w.Tap("MenuCanvas/StorePage/BackButton");
  w.Tap("MenuCanvas/MainPage/SkinsButton");
  w.Settle();
  EXPECT_GT(renderer.Drawings(), store);
  EXPECT_EQ(blankFrames, 0);
  EXPECT_EQ(renderer.MostDrawingsOfOne(), 1);
}

}  // namespace
}  // namespace romp
