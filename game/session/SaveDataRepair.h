#pragma once
// The smallest change that makes a stored record keep the rules the rest of the game relies on: no
// negative counter, at least one owned skin, no skin owned twice, and a worn skin that is owned.
#include <string>
#include <vector>

#include "game/core/SaveData.h"

namespace romp {

// Repairs record in place, taking the starting skins from starting when none is owned. Returns one
// short phrase per repair made (empty when the record already kept every rule).
std::vector<std::string> RepairSaveData(SaveData& record, const SaveData& starting);

}  // namespace romp
