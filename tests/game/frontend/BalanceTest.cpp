#include "game/frontend/Balance.h"

#include <gtest/gtest.h>

#include <limits>

namespace romp {
namespace {

TEST(Balance, AChangeStaysBetweenNothingAndTheLargestCount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t balance;
    int64_t amount;
    int32_t result;
  };
  const Case cases[] = {
      {0, 100, 100},
      {1000, -1000, 0},  // spending it all leaves nothing, not less
      {999, -1000, 0},
      {kMax - 50, 100, kMax},
      {kMax, kMax, kMax},
      {-20, 5, 0},  // a count below nothing never shows
      {7, int64_t(1) << 40, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddToBalance(c.balance, c.amount), c.result) << c.balance << " + " << c.amount;
  }
}

}  // namespace
}  // namespace romp
