/*
 * Keeps one list of runners in goal order and derives places, the runners out and the result from
 * it.
 */
#include "game/rules/RoundState.h"

#include <algorithm>

namespace romp {

int RoundState::Qualify(int runner, int target) {
  if (IsOver(target) || IsQualified(runner)) return 0;
  // Negative indexes all become kUnlisted, which IsQualified never finds, so each such arrival
  // counts towards the target.
  order_.push_back(runner < 0 ? kUnlisted : runner);
  return QualifiedCount();
}

int RoundState::PlaceOf(int runner) const {
  if (runner < 0) return 0;
  const auto it = std::find(order_.begin(), order_.end(), runner);
  return it == order_.end() ? 0 : static_cast<int>(it - order_.begin()) + 1;
}

std::vector<int> RoundState::Out(int runners) const {
  std::vector<int> out;
  for (int runner = 0; runner < runners; ++runner) {
    if (!IsQualified(runner)) out.push_back(runner);
  }
  return out;
}

RoundState::Result RoundState::ResultFor(int runners, int playerRunner) const {
  // Unlisted arrivals are left out of remaining: 32 listed runners with 15 qualified give 15.
  return Result{IsQualified(playerRunner) ? LevelResult::Result::Win : LevelResult::Result::Lose,
                runners - static_cast<int>(Out(runners).size())};
}

}  // namespace romp
