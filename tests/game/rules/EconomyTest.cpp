/*
 * Checks the rules that turn purchases, advertisements and results into changes of a player's
 * record. Economy's functions build a change as a plain value, and Economy::Apply puts it into the
 * record that a RecordKeeper holds and asks that keeper for a write. KeptRecord plays the keeper,
 * so a test can compare the record in memory with the copies that lasted. The tournament test and
 * the price test stop at the built change and apply nothing.
 */
#include "game/rules/Economy.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/Tournament.h"

namespace romp {
namespace {

using Result = LevelResult::Result;
using Stage = Tournament::Stage;

// Keeps the record in memory and every record it was asked to write; a write can be made to fail.
class KeptRecord final : public RecordKeeper {
 public:
  SaveData& Record() override { return record; }
  std::string Write() override {
    // The count goes up before the failure is looked at, so a failed write is counted but leaves
    // no copy: writes may run ahead of written.
    ++writes;
    if (!failure.empty()) return failure;
    // A copy of the whole record, so later changes in memory cannot alter what an earlier write
    // holds.
    written.push_back(record);
    return {};
  }

  SaveData record;
  std::vector<SaveData> written;  // what lasted, write by write
  int writes = 0;                 // writes asked for, lasting or not
  std::string failure;            // set: every write fails with this reason
};

// The record owns one skin from the start, which lets a case buy that same skin again. Trophies
// and crowns are not set here; the cases below count on them starting at 0.
SaveData Holding(int32_t coins, int32_t gems) {
  SaveData r;
  r.playerName = "Kim";
  r.coins = coins;
  r.gems = gems;
  r.unlockedSkins = {"common_sunny"};
  r.currentSkin = "common_sunny";
  return r;
}

TEST(Economy, AChangeStaysBetweenNothingAndTheLargestCount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t balance;
    int64_t amount;
    int32_t result;
  };
  // The sum needs more room than 32 bits: kMax - 50 plus 100 would pass the largest count by 50
  // and must stop at kMax. The last amount, 2^40, has only zeros in its low 32 bits, so cutting it
  // down before adding would leave 7 instead of kMax. The negative balance gives -20 + 5 = -15,
  // which is raised to 0.
  const Case cases[] = {
      {0, 100, 100},
      {1000, -1000, 0},  // spending it all leaves nothing, not less
      {999, -1000, 0},
      {kMax - 50, 100, kMax},
      {kMax, kMax, kMax},
      {-20, 5, 0},  // a count below nothing never shows
      {7, int64_t(1) << 40, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Economy::AddToBalance(c.balance, c.amount), c.result) << c.balance << " + " << c.amount;
  }
}

TEST(Economy, EveryChangeReachesTheRecordInOneWriteAndAShortBalanceIsRefusedWithNoWrite) {
  using Item = Economy::Item;
  using Status = Economy::Status;
  struct Case {
    const char* name;
    SaveData start;
    // Built while the table is set up, before any record exists: a change knows nothing of the
    // balance it will meet.
    Economy::Change change;
    Status status;
    int32_t coins, gems, trophies, crowns;
    std::vector<std::string> skins;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::vector<std::string> one = {"common_sunny"};
  const std::vector<std::string> two = {"common_sunny", "common_pearl"};
  // Each currency is judged by itself: 500 gems do not help a purchase that is one coin short. The
  // kind of item sets the price, not the skin's name, as the same common_pearl costs 1000 coins or
  // 100 gems. A skin owned already still costs its price, 1000 to 0, while the list keeps one
  // entry. On the full purse the coins stop at kMax while gems and trophies rise as usual, so one
  // count at its limit does not hold back the others.
  const Case cases[] = {
      {"a common skin for exactly its price", Holding(1000, 0),
       Economy::Purchase(Item::CommonSkin, "common_pearl"), Status::Done, 0, 0, 0, 0, two},
      {"a common skin one coin short", Holding(999, 500), Economy::Purchase(Item::CommonSkin, "common_pearl"),
       Status::Short, 999, 500, 0, 0, one},
      {"a legendary skin for exactly its price", Holding(5, 100),
       Economy::Purchase(Item::LegendarySkin, "common_pearl"), Status::Done, 5, 0, 0, 0, two},
      {"a legendary skin one gem short", Holding(5000, 99),
       Economy::Purchase(Item::LegendarySkin, "common_pearl"), Status::Short, 5000, 99, 0, 0, one},
      {"a skin owned already is not listed twice", Holding(1000, 0),
       Economy::Purchase(Item::CommonSkin, "common_sunny"), Status::Done, 0, 0, 0, 0, one},
      {"a coin advertisement", Holding(10, 1), Economy::AdPayout(Economy::Currency::Coins), Status::Done, 110,
       1, 0, 0, one},
      {"a gem advertisement", Holding(10, 1), Economy::AdPayout(Economy::Currency::Gems), Status::Done, 10, 6,
       0, 0, one},
      {"a won round", Holding(0, 0), Economy::RoundReward(Result::Win), Status::Done, 100, 5, 10, 0, one},
      {"a lost round", Holding(0, 0), Economy::RoundReward(Result::Lose), Status::Done, 50, 2, 5, 0, one},
      {"a reward on a full purse", Holding(kMax - 10, 0), Economy::RoundReward(Result::Win), Status::Done,
       kMax, 5, 10, 0, one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptRecord kept;
    // Apply works on this copy; c.start keeps the balance from before the change for the CanAfford
    // checks below.
    kept.record = c.start;
    const Economy::Outcome outcome = Economy::Apply(kept, c.change);
    EXPECT_EQ(outcome.status, c.status) << outcome.message;
    const SaveData& r = kept.record;
    EXPECT_EQ(r.coins, c.coins);
    EXPECT_EQ(r.gems, c.gems);
    EXPECT_EQ(r.trophies, c.trophies);
    EXPECT_EQ(r.crowns, c.crowns);
    EXPECT_EQ(r.unlockedSkins, c.skins);
    EXPECT_EQ(r.playerName, "Kim") << "what the change does not name stays";
    if (c.status == Status::Short) {
      EXPECT_EQ(kept.writes, 0) << "a refused change writes nothing";
    } else {
      ASSERT_EQ(kept.writes, 1);
      // Fatal on purpose: written[0] must exist before the next line reads it.
      ASSERT_EQ(kept.written.size(), 1u);
      EXPECT_EQ(kept.written[0], r) << "the one write holds the whole change";
    }
    // Asked of the record before the change. Holding(1000, 0) affords the common skin and not the
    // legendary one, and a balance equal to the price is enough.
    EXPECT_EQ(Economy::CanAfford(c.start, Item::CommonSkin), c.start.coins >= 1000);
    EXPECT_EQ(Economy::CanAfford(c.start, Item::LegendarySkin), c.start.gems >= 100);
  }
}

TEST(Economy, AWriteThatFailsLeavesNothingWrittenAndTheNextWriteCarriesTheWholeChange) {
  KeptRecord kept;
  kept.record = Holding(1500, 0);
  kept.failure = "the disk is full";
  const Economy::Outcome failed =
      Economy::Apply(kept, Economy::Purchase(Economy::Item::CommonSkin, "common_pearl"));
  // A third outcome beside Done and Short: the change was made in memory, and only the write
  // failed. The keeper's reason comes back as the message.
  EXPECT_EQ(failed.status, Economy::Status::NotWritten);
  EXPECT_EQ(failed.message, "the disk is full");
  EXPECT_EQ(kept.writes, 1) << "the price and the skin were asked to go in one write";
  EXPECT_TRUE(kept.written.empty()) << "nothing of the change lasted: no price without its skin";
  // The run goes on with what the player has: the skin is theirs, the price paid.
  EXPECT_EQ(kept.record.coins, 500);
  EXPECT_EQ(kept.record.unlockedSkins, (std::vector<std::string>{"common_sunny", "common_pearl"}));

  kept.failure.clear();
  // The payout itself names no skin, yet the written copy below has the new one, because a write
  // takes the whole record: 1500 - 1000 + 100 = 600 coins together with both skins.
  EXPECT_EQ(Economy::Apply(kept, Economy::AdPayout(Economy::Currency::Coins)).status, Economy::Status::Done);
  ASSERT_EQ(kept.written.size(), 1u);
  EXPECT_EQ(kept.written[0].coins, 600);
  EXPECT_EQ(kept.written[0].unlockedSkins, (std::vector<std::string>{"common_sunny", "common_pearl"}));
}

TEST(Economy, ATournamentPaysEveryRoundAndACrownOnlyForTheFinalWon) {
  struct Pay {
    int64_t coins, gems, trophies, crowns;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<Result, Stage>> rounds;
    Pay pay;
  };
  // A reward is the sum over the rounds played. Out in the final is two wins and a loss: 100 + 100
  // + 50 coins, 5 + 5 + 2 gems, 10 + 10 + 5 trophies. The crown needs both a win and the End
  // stage, so neither a lost final nor a won middle round brings one.
  const Case cases[] = {
      {"out in the first round", {{Result::Lose, Stage::Beginning}}, {50, 2, 5, 0}},
      {"out in the second round",
       {{Result::Win, Stage::Beginning}, {Result::Lose, Stage::Middle}},
       {150, 7, 15, 0}},
      {"out in the final",
       {{Result::Win, Stage::Beginning}, {Result::Win, Stage::Middle}, {Result::Lose, Stage::End}},
       {250, 12, 25, 0}},
      {"the final won",
       {{Result::Win, Stage::Beginning}, {Result::Win, Stage::Middle}, {Result::Win, Stage::End}},
       {300, 15, 30, 1}},
      {"a middle round won last",
       {{Result::Win, Stage::Beginning}, {Result::Win, Stage::Middle}},
       {200, 10, 20, 0}},
      {"nothing played", {}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tournament tournament;
    // Rounds are recorded in the order they were played. The level and scene names are the same
    // filler throughout, so only result and stage can make a difference.
    for (const auto& [result, stage] : c.rounds) tournament.Record({result, {stage, "Level", "Scene"}});
    const Economy::Change total = Economy::TournamentReward(tournament);
    EXPECT_EQ(total.coins, c.pay.coins);
    EXPECT_EQ(total.gems, c.pay.gems);
    EXPECT_EQ(total.trophies, c.pay.trophies);
    EXPECT_EQ(total.crowns, c.pay.crowns);
    EXPECT_TRUE(total.skins.empty());
  }
}

TEST(Economy, TheStoreAndTheAdvertisementsAskAndPayTheirFixedAmounts) {
  EXPECT_EQ(Economy::PriceOf(Economy::Item::CommonSkin).currency, Economy::Currency::Coins);
  EXPECT_EQ(Economy::PriceOf(Economy::Item::CommonSkin).amount, 1000);
  EXPECT_EQ(Economy::PriceOf(Economy::Item::LegendarySkin).currency, Economy::Currency::Gems);
  EXPECT_EQ(Economy::PriceOf(Economy::Item::LegendarySkin).amount, 100);
  const Economy::Change purchase = Economy::Purchase(Economy::Item::LegendarySkin, "legendary_comet");
  // A price enters the change as a negative amount, so Apply can add purchases and rewards in the
  // same way.
  EXPECT_EQ(purchase.gems, -100);
  EXPECT_EQ(purchase.coins, 0);
  EXPECT_EQ(purchase.skins, std::vector<std::string>{"legendary_comet"});
}

}  // namespace
}  // namespace romp
