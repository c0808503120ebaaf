// A wrong index or argument from the program's own code stops at once, naming what was wrong, instead
// of reading past the end of a table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation/Pose.h"
#include "engine/animation/PropertyClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assert.h"
#include "engine/physics/Collision.h"

namespace romp {
namespace {

#if ROMP_ASSERTS_ENABLED
// EXPECT_DEATH runs each misuse in a child process, so a stop ends only the child and the loop
// goes on to the next row. The child's error output has to match said, which gtest reads as a
// regular expression.
TEST(InvariantDeathTest, AnIndexPastTheEndStops) {
  // This style starts the test program anew for the child instead of only forking it, so threads
  // already running cannot upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void()> misuse;
    const char* said;
  };
  const Case cases[] = {
      {"a bone past the rig",
       [] {
         Pose pose;
         pose[BoneId(static_cast<std::uint8_t>(BoneId::kMax))].position.x = 1.0f;
       },
       "a pose has no such bone"},
      {"a bone past the rig, read only",
       [] {
         const Pose pose;
         // Through a const Pose only a const operator[] can be called, and kMax + 3 shows that
         // more than the first index past the end is refused.
         static_cast<void>(pose[BoneId(static_cast<std::uint8_t>(BoneId::kMax + 3))]);
       },
       "a pose has no such bone"},
      {"a contact past the count",
       [] {
         const ContactPoint points[2]{};
         Collision collision;
         collision.contacts = points;
         static_cast<void>(collision.GetContact(2));
       },
       "a contact index below ContactCount()"},
      {"a track past the clip's",
       [] {
         PropertyClip clip("wave");
         clip.AddLocalPosition("Arm", {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(1.0f)}});
         static_cast<void>(clip.TrackPath(1));
       },
       "a track index below the clip's track count"},
      {"a clip without samples per second", [] { AudioClip clip("silence", 0, 1, {0.0f}); },
       "a clip is made with a sample rate and at least one channel"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(c.misuse(), c.said) << c.name;
  }
}
#endif

// The counterpart to the stops: the last valid index of each table (kMax - 1, 1 of 2, 0 of 1) must
// pass, which catches a check that is off by one.
TEST(InvariantDeathTest, AnIndexInsideTheTableDoesNotStop) {
  Pose pose;
  pose[BoneId(static_cast<std::uint8_t>(BoneId::kMax - 1))].position.x = 1.0f;
  const ContactPoint points[2]{};
  Collision collision;
  collision.contacts = points;
  // Comparing addresses shows that GetContact refers into the caller's array and does not return a
  // copy.
  EXPECT_EQ(&collision.GetContact(1), &points[1]);
  PropertyClip clip("wave");
  clip.AddLocalPosition("Arm", {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(1.0f)}});
  EXPECT_EQ(clip.TrackPath(0), "Arm");
}

}  // namespace
}  // namespace romp
