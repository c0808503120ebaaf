#pragma once
// The smallest change that makes a stored record keep the rules the rest of the game relies on: no
// negative counter, at least one owned skin, no skin owned twice, and a worn skin that is owned.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/SaveData.h"

namespace romp {

// Text from the record (a skin id) as it goes into a log line: cut to maxCharacters characters (never
// inside one) with "..." after a cut, quoted, control characters escaped, so a damaged record cannot
// spread the line.
std::string QuotedForLog(const std::string& text, size_t maxCharacters);
// The first of a list of such texts, quoted as above and joined by commas, then " and N more" for the
// rest of total.
std::string NamedFew(const std::vector<std::string>& first, size_t total, size_t maxCharacters);

// Repairs record in place, taking the starting skins from starting when none is owned. Returns one
// short phrase per repair made (empty when the record already kept every rule).
std::vector<std::string> RepairSaveData(SaveData& record, const SaveData& starting);

// A stored record's text as the save manager reads it.
struct StoredRecord {
  SaveData record;                   // read and repaired
  std::vector<std::string> repairs;  // one short phrase per repair made
};

// Reads a stored record's text: a count its field cannot hold becomes the nearest one it can (the
// largest for one too big, 0 below zero, a fraction its whole part) rather than making the whole
// record unreadable, then the record is read and repaired as RepairSaveData does. The error says why the
// text gives no record.
Result<StoredRecord> ReadStoredRecord(std::string_view text, const SaveData& starting);

}  // namespace romp
