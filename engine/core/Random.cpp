#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace romp {

RandomSource::RandomSource(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
  Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  NextBits();
  state_ += seed;
  NextBits();
}

uint32_t RandomSource::NextBits() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const uint32_t xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = uint32_t(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float RandomSource::UnitFromBits(uint32_t bits) {
  // Double keeps every bit pattern distinct before the final rounding, which cannot pass 1.
  return float(double(bits) / double(UINT32_MAX));
}

float RandomSource::RangeFromUnit(float unit, float min, float max) {
  // Weighted sum rather than min + (max - min) * unit: exact at both ends and no overflow of max - min.
  const float v = min * (1.0f - unit) + max * unit;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

float RandomSource::Value() {
  return UnitFromBits(NextBits());
}

float RandomSource::Range(float min, float max) {
  return RangeFromUnit(Value(), min, max);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = uint32_t(int64_t(max) - int64_t(min));
  // Reject the low 2^32 mod span values so every residue is equally likely.
  const uint32_t threshold = (0u - span) % span;
  uint32_t bits = NextBits();
  while (bits < threshold) bits = NextBits();
  return int(int64_t(min) + int64_t(bits % span));
}

Vec3 RandomSource::InsideUnitSphere() {
  // Rejection from the cube keeps the ball uniform; on average under two tries.
  for (;;) {
    const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 RandomSource::OnUnitSphere() {
  // A uniform height and longitude give a uniform point on the sphere.
  const float z = Range(-1.0f, 1.0f);
  const float phi = Range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

Vec2 RandomSource::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Quat RandomSource::Rotation() {
  // Uniform over rotations from three unit values (subgroup algorithm on the 3-sphere).
  const float u1 = Value();
  const float a = Range(0.0f, glm::two_pi<float>());
  const float b = Range(0.0f, glm::two_pi<float>());
  const float s1 = std::sqrt(1.0f - u1);
  const float s2 = std::sqrt(u1);
  return glm::normalize(Quat(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b)));
}

RandomSource& Random::Global() {
  static RandomSource source;
  return source;
}

}  // namespace romp
