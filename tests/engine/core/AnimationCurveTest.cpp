/*
 * Checks how curves store keys and how they are evaluated between and beyond them. Keys carry a
 * time, a value, and an incoming and outgoing tangent; each segment is a cubic shaped by the
 * tangents at its two ends. Expected values come from simple polynomials that can be worked by
 * hand.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace romp {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
  const AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
  EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
  AnimationCurve one;
  // The tangents of 5 must have no effect: with a single key there is no segment to shape, so the
  // value is 7 everywhere.
  one.AddKey(Keyframe{2.0f, 7.0f, 5.0f, 5.0f});
  for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, KeysStaySortedAndSameTimeReplaces) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0u);
  // AddKey returns the index where the key landed. Time 0 goes in front of time 2, so both calls
  // give 0, and an index obtained earlier may no longer fit its key.
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0u);
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1u);
  EXPECT_EQ(c.AddKey(1.0f, 15.0f), 1u);
  ASSERT_EQ(c.KeyCount(), 3u);
  EXPECT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_EQ(c.Keys()[1].value, 15.0f);
  EXPECT_EQ(c.Keys()[2].time, 2.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 15.0f);
  c.RemoveKey(1);
  // An index past the end is ignored, so the count drops by just one.
  c.RemoveKey(9);
  EXPECT_EQ(c.KeyCount(), 2u);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 10.0f);  // flat-tangent S-curve midpoint
}

TEST(AnimationCurve, LinearIsExactlyLinear) {
  const AnimationCurve c = AnimationCurve::Linear(1.0f, -2.0f, 5.0f, 6.0f);
  // The slope is (6 - -2) / (5 - 1) = 2. Steps of 0.25 are exact in binary, so the loop does reach
  // 5.0.
  for (float t = 1.0f; t <= 5.0f; t += 0.25f) EXPECT_FLOAT_EQ(c.Evaluate(t), -2.0f + 2.0f * (t - 1.0f)) << t;
  EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 2.0f);
}

TEST(AnimationCurve, ClampsOutsideTheKeys) {
  const AnimationCurve c = AnimationCurve::Linear(1.0f, -2.0f, 5.0f, 6.0f);
  EXPECT_EQ(c.Evaluate(0.0f), -2.0f);
  EXPECT_EQ(c.Evaluate(-100.0f), -2.0f);
  EXPECT_EQ(c.Evaluate(5.0f), 6.0f);
  EXPECT_EQ(c.Evaluate(9.0f), 6.0f);
  EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 4.0f).Evaluate(0.3f), 4.0f);
}

TEST(AnimationCurve, EaseInOutIsSymmetricWithFlatEnds) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
  for (float t : {0.1f, 0.4f, 0.7f, 0.95f})
    EXPECT_NEAR(c.Evaluate(t) + c.Evaluate(2.0f - t), 10.0f, 1e-5f) << t;
  const float h = 1e-3f;
  // A cubic with flat ends rises by about 7.5e-6 over this first step, a slope near 0.0075.
  EXPECT_LT((c.Evaluate(h) - c.Evaluate(0.0f)) / h, 0.05f);  // linear slope would be 5
  EXPECT_LT((c.Evaluate(2.0f) - c.Evaluate(2.0f - h)) / h, 0.05f);
  EXPECT_GT(c.Evaluate(1.0f + h), c.Evaluate(1.0f));  // rising in the middle
}

// Hand-worked cubics: keys (0, 0, out 2) and (2, 1, in -1) give p(t) = 2t - 0.75t^2; moving the keys
// by one second shifts it. Three keys with a middle key (1, 1, in 3, out -2) give t^3 on the left and
// (t - 2)^2 on the right.
TEST(AnimationCurve, HermiteUsesOutThenInTangentsScaledBySegment) {
  const AnimationCurve two{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}};
  // The 9s are tangents on the outer sides of the end keys, which must not be used.
  const AnimationCurve shifted{{1.0f, 0.0f, 9.0f, 2.0f}, {3.0f, 1.0f, -1.0f, 9.0f}};
  const AnimationCurve three{{0.0f, 0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 3.0f, -2.0f}, {2.0f, 0.0f, 0.0f, 5.0f}};
  const struct {
    float t, twoKeys, threeKeys;
  } cases[] = {
      {0.5f, 0.8125f, 0.125f},       {1.0f, 1.25f, 1.0f},         {1.5f, 1.3125f, 0.25f},
      {0.25f, 0.453125f, 0.015625f}, {1.75f, 1.203125f, 0.0625f},
  };
  for (const auto& c : cases) {
    // At t = 1 the tangents, multiplied by the segment length of 2, add 0.5 and 0.25 to the 0.5
    // from the values, giving 1.25. Unscaled they would give only 0.875.
    EXPECT_NEAR(two.Evaluate(c.t), c.twoKeys, 1e-5f) << c.t;
    EXPECT_NEAR(shifted.Evaluate(c.t + 1.0f), c.twoKeys, 1e-5f) << c.t;
    EXPECT_NEAR(three.Evaluate(c.t), c.threeKeys, 1e-5f) << c.t;
  }
}

}  // namespace
}  // namespace romp
