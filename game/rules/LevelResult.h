#pragma once
// The outcome of one round of the current tournament, kept by the level sequence until the menu pays out.
#include <cstdint>

#include "game/rules/LevelInfo.h"

namespace romp {

struct LevelResult {
  // Whether the player's runner qualified in the round.
  enum class Result : int32_t { Win = 0, Lose = 1 };

  Result result = Result::Win;  // the player's outcome of the round
  LevelInfo levelInfo;          // the level the round was played on
};

}  // namespace romp
