/*
 * Checks a return type that holds either a value or an error text with a number code. Two small
 * functions supply the results: one fails for odd numbers, the other passes that failure on under
 * a different value type. The tests read both halves, move values through and, where asserts are
 * enabled, show that reading the half that isn't there stops the program.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace romp {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Fail(std::to_string(n) + " is odd", EDOM);
  return n / 2;
}

Result<void> CheckEven(int n) {
  // The text and code are handed on unchanged, so CheckEven(3) reports "3 is odd" with EDOM just
  // as Half does.
  if (Result<int> half = Half(n); !half) return Fail(half.Error(), half.ErrorCode());
  return {};
}

TEST(ResultTest, HoldsTheValueOrTheErrorWithItsMessage) {
  const Result<int> good = Half(8);
  ASSERT_TRUE(good.Ok());
  EXPECT_TRUE(static_cast<bool>(good));
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.ValueOr(-1), 4);

  const Result<int> bad = Half(7);
  ASSERT_FALSE(bad.Ok());
  EXPECT_FALSE(static_cast<bool>(bad));
  EXPECT_EQ(bad.Error(), "7 is odd");
  EXPECT_EQ(bad.ErrorCode(), EDOM);
  EXPECT_EQ(bad.ValueOr(-1), -1);
}

TEST(ResultTest, VoidResultCarriesTheFailureOnward) {
  EXPECT_TRUE(CheckEven(4).Ok());
  const Result<void> bad = CheckEven(3);
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(bad.Error(), "3 is odd");
  EXPECT_EQ(bad.ErrorCode(), EDOM);
  // A failure made without a code reports 0, so success has to be judged by Ok() and not by the
  // code.
  EXPECT_EQ(Result<void>(Fail("no code")).ErrorCode(), 0);
}

TEST(ResultTest, AStringValueIsNotTakenForAnError) {
  // A text value and an error text are different things to the caller.
  const Result<std::string> value = std::string("plain text");
  const Result<std::string> error = Fail("plain text");
  EXPECT_TRUE(value.Ok());
  EXPECT_EQ(*value, "plain text");
  EXPECT_EQ(value->size(), 10u);
  EXPECT_FALSE(error.Ok());
  EXPECT_EQ(error.Error(), "plain text");
}

TEST(ResultTest, MovesItsValueOutWithoutCopying) {
  // A move-only value goes through; a large buffer keeps its storage.
  Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
  std::unique_ptr<int> taken = std::move(owned).Value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 5);

  std::vector<char> bytes(1 << 16, 'x');
  const char* storage = bytes.data();
  Result<std::vector<char>> held = std::move(bytes);
  Result<std::vector<char>> moved = std::move(held);
  std::vector<char> out = std::move(moved).ValueOr(std::vector<char>{});
  // The same address after three moves and ValueOr proves that the 65536 bytes were never copied.
  EXPECT_EQ(out.data(), storage);

  Result<std::string> failed = Fail("gone");
  Result<std::string> failedMoved = std::move(failed);
  EXPECT_EQ(failedMoved.Error(), "gone");
}

#if ROMP_ASSERTS_ENABLED
TEST(ResultDeathTest, ReadingTheWrongHalfStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Half(3) has no value and Half(2) has no error, so each line asks for the half that is missing.
  EXPECT_DEATH(static_cast<void>(*Half(3)), "the value of a failed Result was read");
  EXPECT_DEATH(static_cast<void>(Half(2).Error()), "the error of a Result that holds a value was read");
  EXPECT_DEATH(static_cast<void>(Result<void>().Error()), "the error of a Result that worked was read");
}
#endif

}  // namespace
}  // namespace romp
