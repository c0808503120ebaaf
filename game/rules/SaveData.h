#pragma once
// The player's whole progress: one record, stored as compact JSON with its keys in field order.
// A default-constructed record is what the JSON reader starts from (empty texts, zero counters, an
// empty skin list); a new player's starting record comes from the scene instead.
#include <cstdint>
#include <string>
#include <vector>

namespace romp {

// The most characters (code points) of a name on a runner's tag: the player's own, typed on the
// profile card, and the bots'.
inline constexpr int kPlayerNameLimit = 16;

struct SaveData {
  std::string playerName;                  // display name
  int32_t coins = 0;                       // coin balance
  int32_t gems = 0;                        // gem balance
  int32_t trophies = 0;                    // trophies over all tournaments
  int32_t crowns = 0;                      // tournaments won
  std::vector<std::string> unlockedSkins;  // owned skin ids, in the order obtained
  std::string currentSkin;                 // id of the worn skin, one of unlockedSkins

  // The stored keys, in this order.
  template <class V>
  void Fields(V& v) {
    v("playerName", playerName);
    v("coins", coins);
    v("gems", gems);
    v("trophies", trophies);
    v("crowns", crowns);
    v("unlockedSkins", unlockedSkins);
    v("currentSkin", currentSkin);
  }

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace romp
