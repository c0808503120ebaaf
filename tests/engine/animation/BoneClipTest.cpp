#include "engine/animation/BoneClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/MathUtil.h"

namespace romp {
namespace {

enum class Bone : std::uint8_t { Body, Arm };

// A lively pose: two swings of 40 degrees per cycle, a bob and a squash.
void Describe(float t, Pose& p) {
  const float a = 6.2831853f * t / 0.8f;
  p.SetRotation(Bone::Body,
                Vec3(40.0f * std::sin(2.0f * a), 25.0f * std::cos(a), 10.0f * std::sin(3.0f * a)));
  p.SetRotation(Bone::Arm, Vec3(-60.0f * std::sin(a), 0.0f, 0.0f));
  p[Bone::Body].position.y = 0.1f * std::sin(a);
  p[Bone::Body].scale = Vec3(1.0f, 1.0f + 0.05f * std::cos(2.0f * a), 1.0f);
}

// Played at any time, looping or held, a clip gives the pose its description gives at that time, to
// within a tenth of a degree and a fraction of a millimetre.
TEST(BoneClip, PlaysThePoseItsDescriptionGives) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    const BoneClip clip("lively", 0.8f, loop, Describe);
    for (int i = 0; i < 250; ++i) {
      const float t = 0.0091f * static_cast<float>(i);  // past the end, and off the keys
      const float described = loop ? std::fmod(t, 0.8f) : std::min(t, 0.8f);
      Pose expected;
      Describe(described, expected);
      const Pose played = clip.Sample(t);
      for (Bone b : {Bone::Body, Bone::Arm}) {
        ASSERT_LT(Angle(played[b].rotation, expected[b].rotation), 0.1f) << "at " << t;
        ASSERT_NEAR(glm::length(played[b].rotation), 1.0f, 1e-5f);
        ASSERT_LT(glm::length(played[b].position - expected[b].position), 3e-4f) << "at " << t;
        ASSERT_LT(glm::length(played[b].scale - expected[b].scale), 3e-4f) << "at " << t;
      }
    }
  }
}

}  // namespace
}  // namespace romp
