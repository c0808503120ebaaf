// The reward page on the game's own menu scene: what a tournament pays, and that it pays once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

using test::Count;
using test::MenuWorld;
using test::Record;
using Type = LevelInfo::Type;
constexpr auto Win = LevelResult::Result::Win;
constexpr auto Lose = LevelResult::Result::Lose;

LevelResult Round(LevelResult::Result r, Type type) {
  return {r, {type, "Level", "Scene"}};
}

TEST(MenuReward, EachRoundPaysByItsResultAndOnlyAWonFinalGivesTheCrown) {
  struct Case {
    const char* name;
    std::vector<LevelResult> results;
    int coins, gems, trophies, crowns;
  };
  const std::vector<Case> cases = {
      {"out in the first round", {Round(Lose, Type::Beginning)}, 50, 2, 5, 0},
      {"out in the second round", {Round(Win, Type::Beginning), Round(Lose, Type::Middle)}, 150, 7, 15, 0},
      {"out in the final",
       {Round(Win, Type::Beginning), Round(Win, Type::Middle), Round(Lose, Type::End)},
       250,
       12,
       25,
       0},
      {"final won",
       {Round(Win, Type::Beginning), Round(Win, Type::Middle), Round(Win, Type::End)},
       300,
       15,
       30,
       1},
      {"qualified in a middle round that ended the tournament",
       {Round(Win, Type::Beginning), Round(Win, Type::Middle)},
       200,
       10,
       20,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData before = Record(10, 1);
    before.trophies = 2;
    before.crowns = 3;
    MenuWorld w(before);
    Menu& m = w.menu();
    for (const LevelResult& r : c.results) w.levels().tournament.Record(r);
    w.levels().tournament.Enter("Bot", 1);
    w.audio->Clear();
    m.Reward();
    // Stored in the same step, before the page has been drawn once.
    const SaveData stored = w.Stored();
    EXPECT_EQ(stored.coins, 10 + c.coins);
    EXPECT_EQ(stored.gems, 1 + c.gems);
    EXPECT_EQ(stored.trophies, 2 + c.trophies);
    EXPECT_EQ(stored.crowns, 3 + c.crowns);
    EXPECT_TRUE(w.levels().tournament.LevelResults().empty());
    EXPECT_TRUE(w.levels().tournament.Profiles().empty());
    EXPECT_TRUE(w.Shown(m.rewardPage));
    EXPECT_FALSE(w.Shown(m.mainPage));
    EXPECT_EQ(w.Shown(m.crown), c.crowns == 1);
    EXPECT_EQ(w.audio->PlaysOf("reward_music").size(), 1u);
    EXPECT_EQ(m.CharacterYaw(), Menu::kPlayYaw);
    w.Settle();
    // The totals have rolled up to what was paid, and the counts beneath already hold the new balances.
    EXPECT_EQ(m.rewardCoinsText->GetText(), std::to_string(c.coins));
    EXPECT_EQ(m.rewardGemsText->GetText(), std::to_string(c.gems));
    EXPECT_EQ(m.rewardTrophiesText->GetText(), std::to_string(c.trophies));
    EXPECT_EQ(m.player->animator->CurrentStateName(), "Dance");
    m.Back();
    w.Settle();
    EXPECT_EQ(m.coinsText->GetText(), std::to_string(10 + c.coins));
    EXPECT_EQ(m.crownText->GetText(), std::to_string(3 + c.crowns));
    EXPECT_EQ(m.trophiesText->GetText(), std::to_string(2 + c.trophies));
  }
}

TEST(MenuReward, ATournamentThatReturnsToTheMenuIsPaidOnceInTheNewMenu) {
  MenuWorld w(Record(0, 0));
  w.world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Course"); });
  Menu* first = Menu::Instance.Get();
  SaveManager* saves = SaveManager::Instance.Get();
  w.world.scenes.LoadSceneAsync("Round");
  w.Step(2);
  ASSERT_EQ(w.world.Active().Name(), "Round");
  // The ceremony of the last round: the results are in, and the menu is asked for with an ad.
  w.levels().tournament.Record(Round(Win, Type::Beginning));
  w.levels().tournament.Record(Round(Lose, Type::Middle));
  w.levels().LoadNextLevel(Type::Menu, 0.0f, true);
  ASSERT_TRUE(w.StepUntil([&] { return Menu::Instance && Menu::Instance.Get() != first; }, 300));
  w.Step();
  Menu& m = w.menu();
  EXPECT_TRUE(w.Shown(m.rewardPage));
  EXPECT_EQ(SaveManager::Instance.Get(), saves);  // the menu's second save manager gave way
  EXPECT_EQ(w.Stored().coins, 150);
  EXPECT_EQ(w.Stored().trophies, 15);
  // Nothing is paid twice: a second call finds no tournament.
  m.Reward();
  w.Settle();
  EXPECT_EQ(w.Stored().coins, 150);
  EXPECT_EQ(w.record().gems, 7);
  EXPECT_EQ(m.rewardCoinsText->GetText(), "150");
  m.Back();
  EXPECT_TRUE(w.Shown(m.mainPage));
  m.Reward();
  EXPECT_TRUE(w.Shown(m.mainPage));
  EXPECT_FALSE(w.Shown(m.rewardPage));
}

}  // namespace
}  // namespace romp
