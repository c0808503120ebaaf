#pragma once
// The menu's economy: what a tournament pays, what the store asks, what a watched advertisement pays,
// and the one way the player's record changes by any of them: a change applied to the record and
// written with it in one write.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/LevelResult.h"
#include "game/rules/RecordKeeper.h"
#include "game/rules/SaveData.h"

namespace romp {

class Tournament;

class Economy {
 public:
  enum class Currency { Coins, Gems };
  // What the store sells: a random skin of a kind the player does not own yet.
  enum class Item { CommonSkin, LegendarySkin };

  struct Price {
    Currency currency;
    int32_t amount;
  };

  // A change of the record: amounts added to the counts (negative to spend) and skins now owned.
  struct Change {
    int64_t coins = 0;
    int64_t gems = 0;
    int64_t trophies = 0;
    int64_t crowns = 0;
    std::vector<std::string> skins;  // ids appended to the owned skins, in this order

    friend bool operator==(const Change&, const Change&) = default;
  };

  enum class Status {
    Done,        // applied and written
    Short,       // refused: it spends more than a balance holds; nothing changed or written
    NotWritten,  // applied to the record, but the write did not last (message says why)
  };
  struct Outcome {
    Status status = Status::Done;
    std::string message;  // empty when Done
  };

  // The price of an item.
  static constexpr Price PriceOf(Item item) {
    return item == Item::CommonSkin ? Price{Currency::Coins, 1000} : Price{Currency::Gems, 100};
  }
  // What one round pays, whatever its level: a qualified round twice what an eliminating one does.
  static Change RoundReward(LevelResult::Result result);
  // What a watched advertisement of a currency pays.
  static Change AdPayout(Currency currency);
  // What a finished tournament pays: every round's reward, and a crown when it was won.
  static Change TournamentReward(const Tournament& tournament);
  // Buying an item: its price spent and the drawn skin owned, together.
  static Change Purchase(Item item, const std::string& skinId);

  // Whether the record's balance covers the item's price.
  static bool CanAfford(const SaveData& record, Item item);

  // Applies the change to the keeper's record and writes the record once. A change that would take a
  // balance below 0 is refused whole, before anything is changed or written. Counts stay within
  // 0..INT32_MAX however large the change.
  static Outcome Apply(RecordKeeper& keeper, const Change& change);

  // balance + amount (amount may be negative), kept within 0..INT32_MAX.
  static int32_t AddToBalance(int32_t balance, int64_t amount);
};

}  // namespace romp
