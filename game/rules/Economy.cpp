/*
 * Builds changes of the player's record from round results, advertisements and store items, and
 * applies them. The functions that build a Change touch no record; Apply alone does, testing the
 * counts first, then adding amounts and skins, then calling the keeper's Write once. Spending is
 * only a negative amount, so payouts and purchases take the same path.
 */
#include "game/rules/Economy.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/rules/Tournament.h"

namespace romp {

Economy::Change Economy::RoundReward(LevelResult::Result result) {
  Change reward;
  const bool won = result == LevelResult::Result::Win;
  reward.coins = won ? 100 : 50;
  reward.gems = won ? 5 : 2;
  reward.trophies = won ? 10 : 5;
  return reward;
}

Economy::Change Economy::AdPayout(Currency currency) {
  Change payout;
  (currency == Currency::Coins ? payout.coins : payout.gems) = currency == Currency::Coins ? 100 : 5;
  return payout;
}

Economy::Change Economy::TournamentReward(const Tournament& tournament) {
  // Sums the results the tournament still holds, so it must run before Tournament::Clear. A win
  // followed by a loss gives 150 coins, 7 gems, 15 trophies and no crown.
  Change total;
  for (const LevelResult& round : tournament.LevelResults()) {
    const Change r = RoundReward(round.result);
    total.coins += r.coins;
    total.gems += r.gems;
    total.trophies += r.trophies;
  }
  if (tournament.IsWon()) total.crowns = 1;
  return total;
}

Economy::Change Economy::Purchase(Item item, const std::string& skinId) {
  const Price price = PriceOf(item);
  Change change;
  (price.currency == Currency::Coins ? change.coins : change.gems) = -int64_t(price.amount);
  change.skins.push_back(skinId);
  return change;
}

bool Economy::CanAfford(const SaveData& record, Item item) {
  const Price price = PriceOf(item);
  return (price.currency == Currency::Coins ? record.coins : record.gems) >= price.amount;
}

int32_t Economy::AddToBalance(int32_t balance, int64_t amount) {
  // In 64 bits the sum of any count and any change the game makes cannot overflow.
  const int64_t sum = int64_t(balance) + std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

Economy::Outcome Economy::Apply(RecordKeeper& keeper, const Change& change) {
  SaveData& record = keeper.Record();
  // Spending is all or nothing: a price is never taken in part.
  const auto shortOf = [](int32_t balance, int64_t amount) {
    // Only a negative amount can fall short: 999 coins with -1000 is refused, 1000 with -1000
    // passes and leaves 0.
    return amount < 0 && int64_t(balance) + amount < 0;
  };
  // All four counts are tested before the first one changes, since AddToBalance would quietly turn
  // a shortfall into 0.
  if (shortOf(record.coins, change.coins) || shortOf(record.gems, change.gems) ||
      shortOf(record.trophies, change.trophies) || shortOf(record.crowns, change.crowns)) {
    return {Status::Short, "the balance does not cover the price"};
  }
  record.coins = AddToBalance(record.coins, change.coins);
  record.gems = AddToBalance(record.gems, change.gems);
  record.trophies = AddToBalance(record.trophies, change.trophies);
  record.crowns = AddToBalance(record.crowns, change.crowns);
  for (const std::string& skin : change.skins) {
    // A skin is owned once, whatever asks for it again.
    if (std::find(record.unlockedSkins.begin(), record.unlockedSkins.end(), skin) ==
        record.unlockedSkins.end())
      record.unlockedSkins.push_back(skin);
  }
  // After a failed write the change is still in memory, so applying it again would pay or charge
  // twice; the next Write carries it.
  std::string problem = keeper.Write();
  if (!problem.empty()) return {Status::NotWritten, std::move(problem)};
  return {};
}

}  // namespace romp
