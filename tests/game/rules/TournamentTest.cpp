/*
 * Checks the table of stages, the choice of the stage after a round, the roster of bots and the
 * test for a won tournament. The stage table is static and needs no object. Roster and results
 * belong to a Tournament: Enter and Eliminate change the one, Record adds to the other, and Clear
 * empties both.
 */
#include "game/rules/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace romp {
namespace {

using Stage = Tournament::Stage;
using Result = LevelResult::Result;

TEST(Tournament, ItsStagesRunThirtyTwoToSixteenToEightToOneWinner) {
  // Walked from the opening stage by what follows what, the table gives the tournament's shape.
  std::vector<Stage> order;
  // Holds the opening field followed by each stage's qualifiers, so three stages give four
  // numbers.
  std::vector<int> field;
  Stage at = Stage::Menu;
  // The limit ends the walk even if the table's rows led back into each other. Three stages need
  // four passes, the last of which finds no follower and breaks.
  for (int guard = 0; guard < 10; ++guard) {
    const Tournament::StageRule* next = nullptr;
    for (const Tournament::StageRule& rule : Tournament::kStages) {
      if (rule.follows == at) next = &rule;
    }
    if (!next) break;
    // Only the first pass has no earlier stage to compare with and puts in the starting count, 32.
    // After that the last number, such as 16, must equal the next stage's runners.
    if (!field.empty()) {
      EXPECT_EQ(field.back(), next->runners) << "a stage starts with the last one's qualifiers";
    } else {
      field.push_back(next->runners);
    }
    order.push_back(next->stage);
    field.push_back(next->qualifiers);
    at = next->stage;
  }
  EXPECT_EQ(order, (std::vector<Stage>{Stage::Beginning, Stage::Middle, Stage::End}));
  EXPECT_EQ(field, (std::vector<int>{32, 16, 8, 1}));
  EXPECT_TRUE(Tournament::IsFinal(Stage::End));
  EXPECT_FALSE(Tournament::IsFinal(Stage::Beginning));
  EXPECT_FALSE(Tournament::IsFinal(Stage::Middle));
  EXPECT_FALSE(Tournament::IsFinal(Stage::Menu));
  for (const Tournament::StageRule& rule : Tournament::kStages) {
    EXPECT_EQ(Tournament::Rule(rule.stage).runners, rule.runners);
    EXPECT_EQ(Tournament::Rule(rule.stage).qualifiers, rule.qualifiers);
  }
}

TEST(Tournament, ARoundLeadsToTheStageThatStartsWithTheRunnersLeft) {
  struct Case {
    int remaining;
    bool playerQualified;
    Stage next;
  };
  const int middle = Tournament::Rule(Stage::Middle).runners, end = Tournament::Rule(Stage::End).runners;
  // The count has to match a stage's start exactly: with 16 for the middle stage, 12 runners left
  // lead to the menu. A player who is out goes to the menu whatever the count.
  const Case cases[] = {
      {middle, true, Stage::Middle},
      {end, true, Stage::End},
      {1, true, Stage::Menu},
      {middle - 4, true, Stage::Menu},
      {middle, false, Stage::Menu},
      {end, false, Stage::Menu},
      {Tournament::Rule(Stage::Beginning).runners, true, Stage::Menu},  // no round leads back to the start
      {0, true, Stage::Menu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tournament::StageAfter(c.remaining, c.playerQualified), c.next)
        << c.remaining << " left, player " << (c.playerQualified ? "in" : "out");
  }
}

TEST(Tournament, TheRosterKeepsEachBotsNameSkinAndIdAcrossARound) {
  Tournament t;
  // Rolo and Zed share skin 3, so a skin does not tell two bots apart; the id does.
  const std::vector<std::pair<std::string, int>> entrants = {{"Rolo", 3}, {"Pip", 0}, {"Mo", 5}, {"Zed", 3}};
  std::vector<int32_t> ids;
  for (const auto& [name, skin] : entrants) ids.push_back(t.Enter(name, skin).id);
  for (size_t i = 0; i < ids.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]) << "every entrant has its own id";
  }

  // The round: Pip and Zed are out.
  EXPECT_TRUE(t.Eliminate(ids[1]));
  EXPECT_TRUE(t.Eliminate(ids[3]));
  EXPECT_FALSE(t.Eliminate(ids[3])) << "an id that is out is out once";
  ASSERT_EQ(t.Profiles().size(), 2u);
  EXPECT_EQ(t.Profiles()[0], (Profile{"Rolo", 3, ids[0]}));
  // Mo moves up from third to second place in the list, but its id goes along. Ids stay good
  // across an elimination, positions do not.
  EXPECT_EQ(t.Profiles()[1], (Profile{"Mo", 5, ids[2]}));
  ASSERT_NE(t.Find(ids[2]), nullptr);
  EXPECT_EQ(t.Find(ids[2])->name, "Mo");
  EXPECT_EQ(t.Find(ids[1]), nullptr);

  // The next tournament starts empty, and no old id names one of its bots.
  t.Record({Result::Lose, {Stage::Middle, "Level", "Scene"}});
  t.Clear();
  EXPECT_TRUE(t.Profiles().empty());
  EXPECT_TRUE(t.LevelResults().empty());
  // The same name and skin as an earlier entrant, and still a new id: clearing the roster does not
  // start the ids over.
  const int32_t fresh = t.Enter("Rolo", 3).id;
  for (int32_t old : ids) EXPECT_NE(fresh, old);
}

TEST(Tournament, IsWonOnlyWhenTheLastRoundPlayedWasAFinalWon) {
  struct Case {
    std::vector<LevelResult> results;
    bool won;
  };
  const auto round = [](Result result, Stage stage) {
    return LevelResult{result, {stage, "Level", "Scene"}};
  };
  // Only the last result decides, so a final won and then a final lost is not a won tournament.
  // Winning the last round is not enough either when its stage is Middle or Menu.
  const Case cases[] = {
      {{}, false},
      {{round(Result::Win, Stage::Beginning), round(Result::Win, Stage::Middle),
        round(Result::Win, Stage::End)},
       true},
      {{round(Result::Win, Stage::End), round(Result::Lose, Stage::End)}, false},
      {{round(Result::Win, Stage::Beginning), round(Result::Win, Stage::Middle)}, false},
      {{round(Result::Win, Stage::Menu)}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Tournament t;
    for (const LevelResult& r : cases[i].results) t.Record(r);
    EXPECT_EQ(t.IsWon(), cases[i].won) << "case " << i;
    EXPECT_EQ(t.LevelResults().size(), cases[i].results.size());
  }
}

}  // namespace
}  // namespace romp
