/*
 * Draws numbers from seeded generators and checks them against exact expected values, range limits
 * and averages over thousands of samples. Seeds are fixed, so the statistical tests repeat the
 * same draws on each run and their tolerances cannot fail by chance from run to run. The pure
 * mapping functions are tested apart from the generator, which lets the end points be hit exactly.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace romp {
namespace {

TEST(Random, MatchesThePcg32ReferenceSequence) {
  RandomSource rng(42, 54);
  for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(rng.NextBits(), expected);
  }
}

TEST(Random, SameSeedSameSequence) {
  RandomSource a(1234);
  RandomSource b(1234);
  RandomSource c(1235);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextBits();
    EXPECT_EQ(x, b.NextBits());
    // The comparison adds 0 or 1. The limit below is 90 of 100, not 100, because two different
    // sequences may still agree now and then.
    differences += x != c.NextBits();
  }
  EXPECT_GT(differences, 90);

  // Reseeding restarts the sequence, and the static front end is the same generator.
  a.Seed(99);
  Random::Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Value(), a.Value());
  a.Seed(99);
  Random::Seed(99);
  // Range and InsideUnitSphere run on one seeding, so both front ends must also use up the same
  // number of draws in Range.
  EXPECT_EQ(Random::Range(0, 1000), a.Range(0, 1000));
  EXPECT_EQ(Random::InsideUnitSphere(), a.InsideUnitSphere());
}

TEST(Random, UnitMappingIncludesBothEnds) {
  EXPECT_EQ(RandomSource::UnitFromBits(0), 0.0f);
  EXPECT_EQ(RandomSource::UnitFromBits(UINT32_MAX), 1.0f);
  EXPECT_NEAR(RandomSource::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
  EXPECT_GT(RandomSource::UnitFromBits(1u << 8), 0.0f);
  EXPECT_LE(RandomSource::UnitFromBits(UINT32_MAX - 1), 1.0f);

  // The pairs include reversed limits and a span of 6.8e38, which is more than a float can hold:
  // computing max - min directly would give infinity.
  const struct {
    float min, max;
  } ranges[] = {{2, 5}, {5, 2}, {-1, 1}, {0.1f, 1e8f}, {-3.3f, -3.2f}, {-3.4e38f, 3.4e38f}};
  for (const auto& r : ranges) {
    EXPECT_EQ(RandomSource::RangeFromUnit(0.0f, r.min, r.max), r.min);
    EXPECT_EQ(RandomSource::RangeFromUnit(1.0f, r.min, r.max), r.max);
    const float mid = RandomSource::RangeFromUnit(0.5f, r.min, r.max);
    EXPECT_GE(mid, std::min(r.min, r.max));
    EXPECT_LE(mid, std::max(r.min, r.max));
  }
}

TEST(Random, FloatDrawsStayInRange) {
  RandomSource rng(5);
  double sum = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const float v = rng.Value();
    ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    sum += v;
    const float r = rng.Range(5.0f, 2.0f);
    ASSERT_TRUE(r >= 2.0f && r <= 5.0f) << r;
  }
  // The mean of 20000 uniform draws strays by about 0.002, so 0.01 leaves roughly five deviations
  // of room.
  EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
  const struct { int min, max; } ranges[] = {{3, 8}, {-3, 2}, {0, 2}, {-7, -6}};
  RandomSource rng(11);
  for (const auto& r : ranges) {
    std::vector<int> seen(size_t(r.max - r.min), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.Range(r.min, r.max);
      ASSERT_GE(v, r.min);
      ASSERT_LT(v, r.max);
      ++seen[size_t(v - r.min)];
    }
    for (size_t k = 0; k < seen.size(); ++k)
      EXPECT_GT(seen[k], 0) << "value " << r.min + int(k) << " never drawn";
  }
  // Empty and reversed integer ranges return min, unlike the float overload, which accepts its
  // limits in either order.
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, too wide for a signed int subtraction.
    const int v = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, InsideUnitSphereIsUniformInTheBall) {
  RandomSource rng(3);
  const int n = 20000;
  int inner = 0;
  Vec3 mean(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vec3 p = rng.InsideUnitSphere();
    const float len = glm::length(p);
    ASSERT_LE(len, 1.0f);
    inner += len < 0.5f;
    mean += p / float(n);
  }
  EXPECT_NEAR(double(inner) / n, 0.125, 0.01);  // the inner half-radius ball holds an eighth of the volume
  EXPECT_LT(glm::length(mean), 0.02f);
}

TEST(Random, CircleSphereAndRotation) {
  RandomSource rng(8);
  const int n = 20000;
  int inner = 0;
  Vec3 meanDir(0.0f);
  Vec3 meanForward(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vec2 c = rng.InsideUnitCircle();
    ASSERT_LE(glm::length(c), 1.0f);
    inner += glm::length(c) < 0.5f;
    const Vec3 d = rng.OnUnitSphere();
    ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
    meanDir += d / float(n);
    const Quat q = rng.Rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // Turning one fixed vector by uniform rotations spreads it over the sphere, so the average
    // cancels towards zero.
    meanForward += (q * Vec3(0, 0, 1)) / float(n);
  }
  // Area grows with the square of the radius: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(double(inner) / n, 0.25, 0.015);
  EXPECT_LT(glm::length(meanDir), 0.03f);
  EXPECT_LT(glm::length(meanForward), 0.03f);
}

}  // namespace
}  // namespace romp
