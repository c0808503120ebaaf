// The stored record as the save manager reads it: the JSON reader with its counts brought into range,
// then the repair of a record that breaks the rules. Whatever the bytes, the reader either refuses them
// or gives a record; a repaired record keeps every rule, a second repair changes nothing, and the record
// survives being written and read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/storage/Json.h"
#include "game/core/SaveData.h"
#include "game/session/SaveDataRepair.h"

using namespace romp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveData starting;
  starting.playerName = "Player";
  starting.unlockedSkins = {"common_sunny", "common_minty"};
  starting.currentSkin = "common_sunny";

  const Result<StoredRecord> read = ReadStoredRecord(text, starting);
  if (!read) {
    FUZZ_CHECK(!read.Error().empty());
    return 0;
  }
  const SaveData& record = read->record;
  for (int32_t count : {record.coins, record.gems, record.trophies, record.crowns}) FUZZ_CHECK(count >= 0);
  FUZZ_CHECK(!record.unlockedSkins.empty());
  FUZZ_CHECK(std::set<std::string>(record.unlockedSkins.begin(), record.unlockedSkins.end()).size() ==
             record.unlockedSkins.size());
  FUZZ_CHECK(std::find(record.unlockedSkins.begin(), record.unlockedSkins.end(), record.currentSkin) !=
             record.unlockedSkins.end());

  SaveData again = record;
  FUZZ_CHECK(RepairSaveData(again, starting).empty());
  FUZZ_CHECK(again == record);

  // The reader takes only valid UTF-8, so the writer has nothing to replace: the record comes back whole.
  SaveData back;
  FUZZ_CHECK(FromJson(ToJson(record), back).Ok());
  FUZZ_CHECK(back == record);
  return 0;
}
