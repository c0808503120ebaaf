/*
 * Checks how a round hands out places, when it is over and what it reports about the player.
 * Runners are plain indices from 0, and the number of places is passed with each call. Qualify
 * builds up the order of arrival, from which the places, the runners who are out and the result
 * are then read.
 */
#include "game/rules/RoundState.h"

#include <gtest/gtest.h>

#include <vector>

namespace romp {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in romp itself; inside
// the unnamed namespace below it would not be found.
void PrintTo(const RoundState::Result& r, std::ostream* out) {
  *out << (r.player == LevelResult::Result::Win ? "Win" : "Lose") << ", " << r.remaining << " remaining";
}

namespace {

using Result = LevelResult::Result;

TEST(RoundState, RunnersTakeTheirPlacesInTheOrderTheyArriveUntilTheTargetIsReached) {
  // Five runners, the player's last; three go on.
  RoundState round;
  EXPECT_FALSE(round.IsOver(3));
  EXPECT_EQ(round.Qualify(4, 3), 1);
  EXPECT_EQ(round.Qualify(4, 3), 0) << "a runner reaches the goal once";
  EXPECT_EQ(round.Qualify(0, 3), 2);
  EXPECT_FALSE(round.IsOver(3));
  EXPECT_EQ(round.Qualify(2, 3), 3);
  EXPECT_TRUE(round.IsOver(3));
  EXPECT_EQ(round.Qualify(1, 3), 0) << "no one qualifies once the round is over";

  EXPECT_EQ(round.QualifiedOrder(), (std::vector<int>{4, 0, 2}));
  EXPECT_EQ(round.QualifiedCount(), 3);
  EXPECT_EQ(round.PlaceOf(4), 1);
  EXPECT_EQ(round.PlaceOf(2), 3);
  EXPECT_EQ(round.PlaceOf(1), 0);
  // The argument is the number of runners: of 0 to 4, those not in {4, 0, 2} are out, in rising
  // order.
  EXPECT_EQ(round.Out(5), (std::vector<int>{1, 3}));
}

TEST(RoundState, TheResultSaysHowThePlayerDidAndHowManyAreStillIn) {
  struct Case {
    const char* name;
    int runners;
    int target;
    std::vector<int> arrivals;  // in order; RoundState::kUnlisted for a runner the round does not list
    Result player;
    int remaining;
    std::vector<int> out;
  };
  const int kUnlisted = RoundState::kUnlisted;
  // In the late case both places are gone when runner 3 arrives, so its arrival changes nothing
  // and the player loses. An unlisted runner uses up a place but is not among those remaining: two
  // places filled, one runner left in, and the other three out.
  const Case cases[] = {
      {"the player first", 4, 2, {3, 1}, Result::Win, 2, {0, 2}},
      {"the player last in", 4, 2, {1, 3}, Result::Win, 2, {0, 2}},
      {"the player too late", 4, 2, {0, 1, 3}, Result::Lose, 2, {2, 3}},
      {"a single winner", 4, 1, {2}, Result::Lose, 1, {0, 1, 3}},
      {"everyone in", 3, 3, {2, 0, 1}, Result::Win, 3, {}},
      {"an unlisted runner fills a place", 4, 2, {kUnlisted, 3}, Result::Win, 1, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoundState round;
    for (int runner : c.arrivals) round.Qualify(runner, c.target);
    // The player is the last index, which is 3 in a round of four.
    const RoundState::Result r = round.ResultFor(c.runners, c.runners - 1);
    EXPECT_EQ(r.player, c.player);
    EXPECT_EQ(r.remaining, c.remaining);
    EXPECT_EQ(round.Out(c.runners), c.out);
  }
}

}  // namespace
}  // namespace romp
