/*
 * Checks the maths helpers for rotations, scalars and vectors against values worked by hand, or
 * against each other where that says more, as when angles become a quaternion and are read back.
 * Angles are in degrees. Rotations are compared by where they take a vector or by the angle
 * between them, since a quaternion and its negative are the same turn. The helpers that move a
 * value over time are called frame after frame with their own result fed back in, to show how they
 * approach the target. The tests share constants and two comparison helpers but no changing state.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace romp {
namespace {

constexpr float kEps = 1e-5f;

// The tolerance holds for each axis on its own, not for the distance between the vectors, and a
// failure shows which component is off.
void ExpectVecNear(Vec3 actual, Vec3 expected, float tol = kEps) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation up to the sign of the quaternion.
void ExpectSameRotation(Quat actual, Quat expected, float tolDeg = 1e-3f) {
  EXPECT_LT(Angle(actual, expected), tolDeg)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

constexpr float kH = 0.70710678f;  // sin 45 = cos 45

// deg holds the turns about x, y and z, input is the vector to turn and expected is where it must
// land.
struct EulerCase {
  Vec3 deg;
  Vec3 input;
  Vec3 expected;
};

// Expected results worked by hand for z first, then x, then y (right-hand rule about each axis).
TEST(MathUtilEuler, AppliesZThenXThenY) {
  // Worked example: (90, 0, 90) on right (1, 0, 0). The z turn gives (0, 1, 0), the x turn then
  // takes that to (0, 0, 1), which is forward. Rows with a single turn fix the sign of each axis,
  // and the rows with several turns fix the order.
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
      {{0, 90, 0}, kWorldForward, kWorldRight},
      {{90, 0, 0}, kWorldForward, {0, -1, 0}},
      {{0, 0, 90}, kWorldRight, kWorldUp},
      {{30, 0, 0}, kWorldForward, {0, -0.5f, 0.8660254f}},
      {{90, 90, 0}, kWorldUp, kWorldRight},
      {{90, 90, 0}, kWorldForward, {0, -1, 0}},
      {{0, 90, 90}, kWorldRight, kWorldUp},       // y before z would give (0, 0, -1)
      {{90, 0, 90}, kWorldRight, kWorldForward},  // x before z would give (0, 1, 0)
      {{90, 90, 90}, kWorldRight, kWorldRight},
      {{90, 90, 90}, kWorldUp, kWorldForward},
      {{90, 90, 90}, kWorldForward, {0, -1, 0}},
      {{-45, 180, 0}, kWorldForward, {0, kH, -kH}},
      {{0, -90, 45}, kWorldUp, {0, kH, -kH}},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler (" << c.deg.x << ", " << c.deg.y << ", " << c.deg.z << ")");
    ExpectVecNear(Euler(c.deg) * c.input, c.expected);
    // The overload taking three floats has to agree with the one taking a vector.
    ExpectVecNear(Euler(c.deg.x, c.deg.y, c.deg.z) * c.input, c.expected);
  }
}

TEST(MathUtilEuler, AnglesRoundTripInRange) {
  // The x angle stays inside -90 to 90 because (x, y, z) and (180 - x, y + 180, z + 180) are the
  // same rotation: an x of 100 could rightly come back as 80. The y and z angles may be any number
  // of turns out, such as 735 for 15.
  const std::vector<Vec3> cases = {
      {0, 0, 0},      {10, 20, 30},  {-45, 200, -170}, {89, 359, 1},    {-89.5f, 45, 90},
      {60, -30, 735}, {0, 180, 180}, {45, 0, 359.9f},  {-10, -10, -10}, {1e-3f, 0, 0},
  };
  for (const Vec3& deg : cases) {
    SCOPED_TRACE(testing::Message() << "euler (" << deg.x << ", " << deg.y << ", " << deg.z << ")");
    const Vec3 back = EulerAngles(Euler(deg));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Angles come back from 0 up to but not including 360, so -45 returns as 315. DeltaAngle
      // measures round the circle and finds no difference there.
      EXPECT_NEAR(DeltaAngle(back[i], deg[i]), 0.0f, 2e-3f) << "axis " << i;
    }
  }
  RandomSource rng(7);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 deg(rng.Range(-89.0f, 89.0f), rng.Range(-720.0f, 720.0f), rng.Range(-720.0f, 720.0f));
    const Vec3 back = EulerAngles(Euler(deg));
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(back[k] >= 0.0f && back[k] < 360.0f) << back[k];
      // The tolerance is wider than for the fixed cases because x may be drawn close to 90
      // degrees, where rounding in the quaternion shifts the recovered y and z the most.
      ASSERT_NEAR(DeltaAngle(back[k], deg[k]), 0.0f, 5e-3f) << "draw " << i << " axis " << k;
    }
  }
}

// With x at 90 or -90 the y and z turns share one line, so many triples describe one rotation:
// (90, 30, 10) is the same as (90, 20, 0). The angles therefore can't be compared with the ones
// put in, only the rotation they build.
TEST(MathUtilEuler, AnglesAtGimbalLockStillRebuildTheRotation) {
  for (const Vec3 deg : {Vec3(90, 30, 10), Vec3(-90, 200, -40), Vec3(270, 0, 5)}) {
    const Quat q = Euler(deg);
    const Vec3 back = EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(Euler(back), q, 0.05f);
  }
}

TEST(MathUtilRotation, AngleAxisAndAngle) {
  ExpectVecNear(AngleAxis(90, kWorldUp) * kWorldForward, kWorldRight);
  ExpectVecNear(AngleAxis(90, Vec3(0, 5, 0)) * kWorldForward, kWorldRight);  // axis need not be unit
  // An axis of zero length names no direction, so the 45 degrees are dropped and the result is the
  // identity.
  ExpectSameRotation(AngleAxis(45, Vec3(0)), kIdentityQuat);
  EXPECT_NEAR(Angle(kIdentityQuat, AngleAxis(30, Vec3(1, 2, 3))), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(AngleAxis(10, kWorldUp), AngleAxis(-20, kWorldUp)), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(AngleAxis(300, kWorldUp), kIdentityQuat), 60.0f, 1e-3f);  // the short way
  const Quat q = Euler(10, 20, 30);
  // q and -q turn every vector alike, so the angle between them has to be 0 and not 360.
  EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-3f);
}

TEST(MathUtilRotation, LookRotationMapsForwardAndKeepsUp) {
  // None of these lies along the up axis, so each leaves a clear sideways direction; the vertical
  // case is checked separately at the end.
  const std::vector<Vec3> forwards = {kWorldForward, kWorldRight, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
  for (const Vec3& f : forwards) {
    const Quat q = LookRotation(f);
    ExpectVecNear(q * kWorldForward, glm::normalize(f));
    const Vec3 up = q * kWorldUp;
    EXPECT_NEAR(glm::dot(up, glm::normalize(f)), 0.0f, kEps);
    EXPECT_GT(up.y, 0.0f);                                              // up stays on the upper side
    ExpectVecNear(q * kWorldRight, glm::cross(up, q * kWorldForward));  // still a proper rotation
  }
  ExpectSameRotation(LookRotation(kWorldRight, kWorldUp), AngleAxis(90, kWorldUp));
  // A zero direction gives the identity rather than a division by zero length.
  ExpectSameRotation(LookRotation(Vec3(0)), kIdentityQuat);
  // With forward along up, the roll about it is not determined, so only the forward axis is
  // checked.
  ExpectVecNear(LookRotation(kWorldUp, kWorldUp) * kWorldForward, kWorldUp);  // up along forward
}

TEST(MathUtilRotation, FromToRotationTurnsFromOntoTo) {
  // Three pairs are exact opposites, such as (1, 1, 0) and (-1, -1, 0). Their cross product is
  // zero and many half turns would do, so the test asks only where from lands. The lengths differ
  // in places because only directions count.
  const std::vector<std::pair<Vec3, Vec3>> cases = {
      {kWorldForward, kWorldRight}, {kWorldUp, {0, -1, 0}}, {kWorldRight, {-2, 0, 0}},
      {{1, 2, 3}, {-1, 0.5f, 2}},   {{0, 0, 4}, {0, 0, 1}}, {{1, 1, 0}, {-1, -1, 0}},
  };
  for (const auto& [from, to] : cases) {
    ExpectVecNear(FromToRotation(from, to) * glm::normalize(from), glm::normalize(to));
  }
  // Landing on the target alone would allow extra roll; the angle of 45 shows that the shortest
  // turn was taken.
  EXPECT_NEAR(Angle(kIdentityQuat, FromToRotation(kWorldForward, Vec3(1, 0, 1))), 45.0f, 1e-3f);
  ExpectSameRotation(FromToRotation(Vec3(0), kWorldUp), kIdentityQuat);
}

TEST(MathUtilRotation, RotateTowardsStepsWithoutPassing) {
  const Quat target = AngleAxis(90, kWorldUp);
  ExpectSameRotation(RotateTowards(kIdentityQuat, target, 30), AngleAxis(30, kWorldUp));
  ExpectSameRotation(RotateTowards(kIdentityQuat, target, 120), target);
  ExpectSameRotation(RotateTowards(kIdentityQuat, target, 0), kIdentityQuat);
  Quat q = Euler(10, 200, -30);
  const Quat goal = Euler(-40, 10, 60);
  float last = Angle(q, goal);
  // Each call must take 7 degrees off the remaining angle until the last, shorter step lands on
  // the goal. Two rotations are at most 180 degrees apart, so 26 steps are enough and the limit of
  // 100 only keeps a failing run from looping for ever.
  for (int i = 0; i < 100 && last > 0.0f; ++i) {
    q = RotateTowards(q, goal, 7.0f);
    const float now = Angle(q, goal);
    EXPECT_NEAR(now, std::max(0.0f, last - 7.0f), 0.05f);
    last = now;
  }
  EXPECT_LT(last, 1e-3f);
}

TEST(MathUtilRotation, NlerpAndSlerpEndpointsAndClamping) {
  const Quat a = Euler(10, 20, 30);
  const Quat b = Euler(-50, 100, 5);
  // Both must have one function type for this list to compile, and an overload of either name
  // would make taking its address ambiguous.
  for (const auto& lerp : {&Nlerp, &Slerp}) {
    ExpectSameRotation(lerp(a, b, 0.0f), a);
    ExpectSameRotation(lerp(a, b, 1.0f), b);
    // Outside 0 to 1 the factor is clamped: -2 gives the start and 3 the end.
    ExpectSameRotation(lerp(a, b, -2.0f), a);
    ExpectSameRotation(lerp(a, b, 3.0f), b);
    // A weighted sum of two different unit quaternions is shorter than 1, so a blend has to be
    // brought back to unit length.
    EXPECT_NEAR(glm::length(lerp(a, b, 0.3f)), 1.0f, kEps);
  }
}

TEST(MathUtilRotation, NlerpAndSlerpTakeTheShortestPath) {
  // 270 degrees about y is stored with w < 0; the short way is -90 degrees.
  const Quat longWay = AngleAxis(270, kWorldUp);
  ASSERT_LT(longWay.w, 0.0f);
  // Halfway along the short way is -45 degrees; blending the stored numbers as they are would give
  // 135.
  ExpectSameRotation(Nlerp(kIdentityQuat, longWay, 0.5f), AngleAxis(-45, kWorldUp));
  ExpectSameRotation(Slerp(kIdentityQuat, longWay, 0.5f), AngleAxis(-45, kWorldUp));
  // Negated quaternion is the same rotation: blending towards it must not spin.
  const Quat q = Euler(20, 40, 60);
  // Without turning one of the signs round, the halfway sum of q and -q would be zero and could
  // not be normalised.
  ExpectSameRotation(Nlerp(q, -q, 0.5f), q);
}

TEST(MathUtilRotation, SlerpHasConstantAngularSpeed) {
  const Quat b = AngleAxis(120, Vec3(1, 1, 0));
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
    // A quarter of 120 degrees must be 30. A straight blend that is then normalised would be at
    // about 27.8, well outside the tolerance; at 0.5 the two agree, so the uneven factors are the
    // ones that tell them apart.
    EXPECT_NEAR(Angle(kIdentityQuat, Slerp(kIdentityQuat, b, t)), 120.0f * t, 1e-2f) << t;
  }
}

// One call's input and result, used for both plain numbers and angles; maxDelta is the largest
// step that call may take.
struct MoveCase {
  float current, target, maxDelta, expected;
};

TEST(MathUtilScalar, MoveTowardsNeverOvershoots) {
  const std::vector<MoveCase> cases = {
      {0, 10, 3, 3}, {0, 10, 15, 10}, {10, 0, 3, 7}, {5, 5, 1, 5},         {0, -2, 5, -2},
      {-1, 1, 2, 1}, {0, 1, 0, 0},    {0, 1, 1, 1},  {3, 4, 0.25f, 3.25f},
  };
  for (const MoveCase& c : cases) {
    EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
  float x = 0.0f;
  for (int i = 0; i < 20; ++i) {
    // The value goes 0.3, 0.6, 0.9, and then the 0.1 left is less than a step, so the target
    // itself is returned. That is why the check after the loop can ask for exact equality.
    x = MoveTowards(x, 1.0f, 0.3f);
    EXPECT_LE(x, 1.0f);
  }
  EXPECT_EQ(x, 1.0f);
}

TEST(MathUtilVector, MoveTowardsNeverOvershoots) {
  // (3, 4, 0) is 5 away, so a step of 2 covers two fifths of it: (1.2, 1.6, 0). The row with equal
  // points has no direction to move in and must not divide by the zero distance.
  const struct {
    Vec3 current, target;
    float maxDistance;
    Vec3 expected;
  } cases[] = {
      {{0, 0, 0}, {3, 4, 0}, 2, {1.2f, 1.6f, 0}},    {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
      {{0, 0, 0}, {3, 4, 0}, 10, {3, 4, 0}},         {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
      {{1, 0, 0}, {1, 0, -10}, 0.5f, {1, 0, -0.5f}},
  };
  for (const auto& c : cases) ExpectVecNear(MoveTowards(c.current, c.target, c.maxDistance), c.expected);
}

TEST(MathUtilScalar, MoveTowardsAngleGoesTheShortWay) {
  // The result carries on from current and is not wrapped: from 170 to -170 is 20 degrees forward,
  // giving 190, and from 0 to 270 by 30 gives -30.
  const std::vector<MoveCase> cases = {
      {350, 10, 5, 355}, {10, 350, 5, 5}, {0, 90, 30, 30}, {0, 270, 30, -30}, {170, -170, 100, 190},
  };
  for (const MoveCase& c : cases) {
    EXPECT_NEAR(MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
  // Only 20 degrees remain here, so the step arrives, but possibly at 370 instead of 10;
  // DeltaAngle counts those as equal.
  EXPECT_NEAR(DeltaAngle(MoveTowardsAngle(350, 10, 30), 10), 0.0f, 1e-4f);
}

TEST(MathUtilScalar, LerpClampsButUnclampedDoesNot) {
  // Last row: 4 plus 1.5 times -8 is -8 unclamped, while the clamped version stops at b, -4.
  const struct {
    float a, b, t, clamped, unclamped;
  } cases[] = {
      {0, 10, 0.5f, 5, 5},  {0, 10, -1, 0, -10},   {0, 10, 2, 10, 20},
      {4, -4, 0.25f, 2, 2}, {4, -4, 1.5f, -4, -8},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.clamped);
    EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    ExpectVecNear(Lerp(Vec3(c.a), Vec3(c.b), c.t), Vec3(c.clamped));
  }
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
  // A range may run downwards: 12 is 8 of the 10 units from 20 to 10, hence 0.8.
  EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12), 0.8f);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 0), 0.0f);
  // An empty range gives 0 rather than 0 divided by 0.
  EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Clamp(7, 1, 5), 5.0f);
  EXPECT_FLOAT_EQ(Clamp(-7, 1, 5), 1.0f);
}

TEST(MathUtilScalar, DeltaAngleRepeatAndPingPong) {
  // Differences lie above -180 and up to 180, so exactly half a turn is 180 whichever way it was
  // written: 0 to -180 and 0 to 540 both give it.
  const struct {
    float a, b, delta;
  } deltas[] = {{0, 190, -170}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                {0, -180, 180}, {720, 10, 10}, {-30, 30, 60},  {0, 540, 180}};
  for (const auto& c : deltas) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " to " << c.b;

  // With length 2, a t of 2.5 has started over for Repeat (0.5) but is on its way back for
  // PingPong (1.5). A negative t stays in range as well: -0.5 repeats to 1.5.
  const struct {
    float t, length, repeat, pingPong;
  } waves[] = {{0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {4, 2, 0, 0}, {-0.5f, 2, 1.5f, 0.5f},
               {3, 2, 1, 1},          {5, 3, 2, 1},          {6, 3, 0, 0}};
  for (const auto& c : waves) {
    EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " over " << c.length;
    EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " over " << c.length;
  }
  // Adding 360 to such a tiny negative number rounds to exactly 360 in a float, which is outside
  // the half-open range, so this result needs its own care.
  const float r = Repeat(-1e-8f, 360.0f);
  EXPECT_TRUE(r >= 0.0f && r < 360.0f) << r;
}

TEST(MathUtilScalar, Approximately) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 1e-7f));
  // The tolerance grows with the size of the numbers: 0.5 is accepted at a million, while 0.001 is
  // too much at 1. Near zero a small fixed allowance has to take over.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

TEST(MathUtilScalar, SmoothDampSettlesWithoutOvershoot) {
  float x = 0.0f;
  float v = 0.0f;
  const float dt = 1.0f / 60.0f;
  float last = x;
  for (int i = 0; i < 120; ++i) {  // two seconds, four smooth times
    // v is read and updated by each call, so it must be kept together with x and cleared before an
    // unrelated movement starts.
    x = SmoothDamp(x, 10.0f, v, 0.5f, dt);
    ASSERT_GE(x, last);
    ASSERT_LE(x, 10.0f);
    last = x;
  }
  EXPECT_NEAR(x, 10.0f, 0.1f);
  // Big frames stay stable rather than exploding.
  x = 0.0f;
  v = 0.0f;
  for (int i = 0; i < 10; ++i) {
    // One frame here lasts ten smooth times. The target is below the start, so the bounds also
    // cover movement downwards.
    x = SmoothDamp(x, -3.0f, v, 0.1f, 1.0f);
    ASSERT_GE(x, -3.0f);
    ASSERT_LE(x, 0.0f);
  }
  EXPECT_NEAR(x, -3.0f, 1e-3f);
}

TEST(MathUtilScalar, SmoothDampStopsAtTargetWhenArrivingFast) {
  float x = 0.0f;
  float v = 50.0f;  // already rushing towards the target; a free spring would sail past it
  for (int i = 0; i < 60; ++i) {
    x = SmoothDamp(x, 1.0f, v, 0.5f, 1.0f / 60.0f);
    ASSERT_LE(x, 1.0f) << "frame " << i;
  }
  EXPECT_NEAR(x, 1.0f, 1e-4f);
  // The speed must be gone too, or what is left of it would push the next call past the target.
  EXPECT_NEAR(v, 0.0f, 1e-3f);
}

TEST(MathUtilScalar, SmoothDampRespectsMaxSpeed) {
  float x = 0.0f;
  float v = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 240; ++i) {
    const float before = x;
    x = SmoothDamp(x, 100.0f, v, 0.5f, dt, 2.0f);
    ASSERT_LE((x - before) / dt, 2.0f * 1.01f) << "frame " << i;
  }
  // Four seconds at no more than 2 units a second allow about 8 units, so passing 5 means the
  // limit was held without stalling. The one percent above leaves room for rounding.
  EXPECT_GT(x, 5.0f);  // it does keep moving
}

TEST(MathUtilVector, SmoothDampSettlesWithoutOvershoot) {
  Vec3 p(0.0f);
  Vec3 v(0.0f);
  const Vec3 target(3, -4, 12);
  for (int i = 0; i < 180; ++i) {
    p = SmoothDamp(p, target, v, 0.4f, 1.0f / 60.0f);
    // The dot product is the distance covered along the line to the target, which is 13 long;
    // going beyond that would be an overshoot even if no single axis showed it clearly.
    ASSERT_LE(glm::dot(p - Vec3(0.0f), glm::normalize(target)), glm::length(target) + 1e-4f);
  }
  ExpectVecNear(p, target, 0.01f);

  p = Vec3(0.0f);
  v = Vec3(0, 0, 80);  // arriving fast along the line to the target
  for (int i = 0; i < 60; ++i) {
    p = SmoothDamp(p, Vec3(0, 0, 2), v, 0.5f, 1.0f / 60.0f);
    ASSERT_LE(p.z, 2.0f) << "frame " << i;
  }
  ExpectVecNear(p, Vec3(0, 0, 2), 1e-4f);
}

TEST(MathUtilVector, SignedAngleFollowsTheRightHandRule) {
  const struct {
    Vec3 from, to, axis;
    float expected;
  } cases[] = {
      {kWorldForward, kWorldRight, kWorldUp, 90},    {kWorldRight, kWorldForward, kWorldUp, -90},
      {kWorldForward, {1, 0, 1}, kWorldUp, 45},      {kWorldForward, kWorldForward, kWorldUp, 0},
      {kWorldForward, {-1, 0, -1}, kWorldUp, -135},  {kWorldRight, kWorldUp, kWorldForward, 90},
      {kWorldForward, kWorldRight, {0, -1, 0}, -90}, {Vec3(0), kWorldRight, kWorldUp, 0},
  };
  for (const auto& c : cases) {
    const float deg = SignedAngle(c.from, c.to, c.axis);
    EXPECT_NEAR(deg, c.expected, 1e-3f);
    if (glm::length(c.from) > 0.0f) {
      // Turning from by the angle found must land on to. This works because each pair lies in the
      // plane at right angles to its axis; the zero vector is left out since it can't be
      // normalised.
      ExpectVecNear(glm::normalize(AngleAxis(deg, c.axis) * c.from), glm::normalize(c.to));
    }
  }
}

TEST(MathUtilVector, ProjectOnPlaneAndClampMagnitude) {
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), kWorldUp), Vec3(1, 0, 3));
  // The normal need not have unit length, and a zero normal, two lines down, leaves the vector as
  // it is.
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0, 10, 0)), Vec3(1, 0, 3));
  ExpectVecNear(ProjectOnPlane(Vec3(1, 1, 0), Vec3(1, 1, 0)), Vec3(0));
  ExpectVecNear(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0)), Vec3(1, 2, 3));
  // The length is 5 and the limit 2.5, so every component is halved and the direction stays.
  ExpectVecNear(ClampMagnitude(Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0));
  ExpectVecNear(ClampMagnitude(Vec3(3, 4, 0), 6), Vec3(3, 4, 0));
  ExpectVecNear(ClampMagnitude(Vec3(0), 1), Vec3(0));
}

// The camera's yaw is asked for by every runner each frame and kept: it must follow each new rotation,
// and a rotation seen before gives its own yaw again.
TEST(MathUtil, YawDegreesFollowsEachRotationAskedAbout) {
  // The first rotation returns after a different one, so a kept answer must belong to the rotation
  // asked about. The last two rows contain negative zeros, which compare equal to zero although
  // their bits differ.
  const std::vector<Quat> rotations = {Euler(0.0f, 30.0f, 0.0f),      Euler(10.0f, 200.0f, 5.0f),
                                       Euler(0.0f, 30.0f, 0.0f),      Euler(-20.0f, 359.0f, 0.0f),
                                       Quat(-0.0f, 0.0f, 0.0f, 1.0f), Quat(1.0f, 0.0f, -0.0f, 0.0f)};
  for (size_t i = 0; i < rotations.size(); ++i) {
    const Vec3 expected = EulerAngles(rotations[i]);
    const float yaw = YawDegrees(rotations[i]);
    // Compares the bits, because == would let a yaw of -0 pass for 0.
    EXPECT_EQ(std::memcmp(&yaw, &expected.y, sizeof yaw), 0)
        << "rotation " << i << ": " << yaw << " vs " << expected.y;
    EXPECT_EQ(YawDegrees(rotations[i]), expected.y) << "asked twice, rotation " << i;
  }
}

}  // namespace
}  // namespace romp
