#pragma once
// What a round has decided, apart from how it is played or drawn: which runners reached the goal and in
// which order, who is out, and the round's result. A runner is named by its place in the round's list
// of runners (0-based; the round driver lists the bots first and the player's runner last). The target
// that ends the round is the course's, and is asked with each question that needs it.
#include <vector>

#include "game/rules/LevelResult.h"

namespace romp {

class RoundState {
 public:
  // A runner the round does not list (a fixture's extra runner): it counts towards the target, and
  // has no place of its own.
  static constexpr int kUnlisted = -1;

  // What a finished round decided for the tournament.
  struct Result {
    LevelResult::Result player = LevelResult::Result::Lose;  // the player's outcome
    int remaining = 0;                                       // listed runners still in: those that qualified
  };

  // The runner reached the goal in a round that ends at target qualifiers. Returns its place (1 for
  // the first), or 0 when it was not counted: the round was over, or the runner had qualified already.
  int Qualify(int runner, int target);

  // Runners counted at the goal so far.
  int QualifiedCount() const { return static_cast<int>(order_.size()); }
  // True once target runners have qualified; no one qualifies after that.
  bool IsOver(int target) const { return QualifiedCount() >= target; }
  bool IsQualified(int runner) const { return PlaceOf(runner) > 0; }
  // The runner's place at the goal, 1 for the first; 0 while not qualified (and for kUnlisted).
  int PlaceOf(int runner) const;
  // The qualified runners, first at the goal first (kUnlisted for each unlisted one).
  const std::vector<int>& QualifiedOrder() const { return order_; }
  // Of a list of this many runners, those that did not qualify, in list order.
  std::vector<int> Out(int runners) const;

  // The result for the tournament of a list of this many runners, the player's at playerRunner.
  Result ResultFor(int runners, int playerRunner) const;

 private:
  std::vector<int> order_;
};

}  // namespace romp
