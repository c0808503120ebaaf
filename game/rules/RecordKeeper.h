#pragma once
// What the economy needs of whoever keeps the player's record: the record itself, and one write of it.
#include <string>

#include "game/rules/SaveData.h"

namespace romp {

// Keeps the player's record and writes it; the save manager is one.
class RecordKeeper {
 public:
  virtual ~RecordKeeper() = default;
  // The live record.
  virtual SaveData& Record() = 0;
  // Writes the whole live record in one write. Empty when the write lasted; else why it did not (the
  // record in memory stays as it is, and the next write carries it again).
  virtual std::string Write() = 0;
};

}  // namespace romp
