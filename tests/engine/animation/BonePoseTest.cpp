/*
 * Runs an animated character in a test world, one frame of 1/60 s at a time, and judges the
 * animation by what ends up on the bones. Parameters set on the Animator choose the state or the
 * blend, a world step plays it, and the tests read back leg directions, local transforms or the
 * state's name. The procedural clips serve as a reference too: one test holds the idle state to
 * its clip sampled directly, and another samples the clips alone, with no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/CharacterFixture.h"
#include "engine/animation/ProceduralClips.h"
#include "engine/animation/RunnerAnimatorController.h"
#include "engine/core/MathUtil.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Role = Avatar::Role;

struct RunnerWorld {
  RunnerWorld() : world(1.0f / 60.0f) {
    world.Load("Runner", [&](Scene& s) {
      // Build comes first because the next two lines use the character's root and avatar. The
      // callback may fill character and animator although they are declared after world, since all
      // members are constructed before the constructor's body runs.
      character.Build(s);
      animator = &character.root->AddComponent<Animator>(RunnerAnimatorController());
      animator->SetAvatar(&character.avatar);
    });
  }
  // How far forward (+z, world) a leg's foot points: -1 back .. 1 forward.
  float LegForward(Role leg) const { return (character.Get(leg).Rotation() * Vec3(0.0f, -1.0f, 0.0f)).z; }
  test::TestWorld world;
  test::CharacterFixture character;
  Animator* animator = nullptr;
};

// One check covers ten numbers: a NaN or an infinity survives addition, and opposite infinities
// add up to NaN, which fails as well.
bool Finite(const Transform& t) {
  const Vec3 p = t.localPosition, s = t.localScale;
  const Quat q = t.localRotation;
  return std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.w + q.x + q.y + q.z);
}

TEST(BonePose, RunSwingsTheLegsInOpposition) {
  RunnerWorld w;
  w.animator->SetFloat("Move", 1.0f);
  // Each starts at the far end of the range LegForward can give, so the first frame replaces both.
  float minLeft = 1.0f, maxLeft = -1.0f;
  bool opposed = false;
  for (int i = 0; i < 60; ++i) {
    w.world.Step();
    for (const Avatar::Bone& b : w.character.avatar.Bones()) ASSERT_TRUE(Finite(b.object->GetTransform()));
    const float left = w.LegForward(Role::LeftLeg);
    const float right = w.LegForward(Role::RightLeg);
    minLeft = std::min(minLeft, left);
    maxLeft = std::max(maxLeft, left);
    // Both legs are tested in the same frame, because separate extremes would also pass for legs
    // swinging together. 0.4 is about 24 degrees from straight down.
    if (left > 0.4f && right < -0.4f) opposed = true;
  }
  EXPECT_GT(maxLeft, 0.6f) << "the left leg swings well forward";
  EXPECT_LT(minLeft, -0.6f) << "and well back";
  EXPECT_TRUE(opposed) << "one leg forward while the other is back";
}

struct BlendCase {
  float move;
  float minSwing;    // degrees of the left leg's forward swing, at least
  float maxSwing;    // and at most
  int minCrossings;  // times the leg passes under the body in 2 s
};

TEST(BonePose, MoveBlendsFromIdleThroughWalkToRun) {
  const std::vector<BlendCase> cases = {
      {0.0f, 0.0f, 5.0f, 0},
      {0.35f, 20.0f, 40.0f, 3},
      {1.0f, 50.0f, 90.0f, 6},
  };
  // Below any swing, so the first case passes the strict comparison even with a swing of 0. The
  // cases must stay in order of rising Move for that comparison to mean anything.
  float lastSwing = -1.0f;
  for (const auto& c : cases) {
    RunnerWorld w;
    w.animator->SetFloat("Move", c.move);
    float swing = 0.0f;
    int crossings = 0;
    float previous = 0.0f;
    for (int i = 0; i < 120; ++i) {
      w.world.Step();
      const float f = w.LegForward(Role::LeftLeg);
      // The z of a unit vector is the sine of the swing, so 0.5 gives 30 degrees. The clamp keeps
      // a value rounded just past 1 from turning into NaN in asin. Starting from 0, swing records
      // forward angles only.
      swing = std::max(swing, std::asin(Clamp(f, -1.0f, 1.0f)) * 57.29578f);
      if (i > 0 && ((previous < -0.05f && f >= -0.05f) || (previous > 0.05f && f <= 0.05f))) ++crossings;
      if (std::abs(f) > 0.05f) previous = f;
    }
    EXPECT_GE(swing, c.minSwing) << "Move " << c.move;
    EXPECT_LE(swing, c.maxSwing) << "Move " << c.move;
    EXPECT_GE(crossings, c.minCrossings) << "Move " << c.move;
    EXPECT_GT(swing, lastSwing) << "more Move, more swing";
    lastSwing = swing;
  }
}

TEST(BonePose, MoveZeroPlaysTheIdleClip) {
  RunnerWorld w;
  const auto idle = ProceduralClips::Idle();
  const Avatar::Bone& body = *w.character.avatar.Find(Role::Body);
  const Avatar::Bone& head = *w.character.avatar.Find(Role::Head);
  for (int i = 1; i <= 90; ++i) {
    w.world.Step();
    // After i steps the state has played for i/60 s, so the last frame compares with the clip at
    // 1.5 s.
    const Pose expected = idle->Sample(static_cast<float>(i) / 60.0f);
    // A clip's position is an offset from the bone's rest position, whereas its rotation is
    // compared below as the bone's whole local rotation.
    ASSERT_NEAR(body.object->GetTransform().localPosition.y,
                body.restPosition.y + expected[Role::Body].position.y, 1e-4f)
        << "frame " << i;
    ASSERT_LT(Angle(head.object->GetTransform().localRotation, expected[Role::Head].rotation), 0.05f);
  }
}

// One step of the scenario: act runs once, then the frames pass, and only the state after the last
// of them is compared.
struct FlowStep {
  const char* what;
  std::function<void(Animator&)> act;
  int frames;
  const char* expected;
};

TEST(BonePose, RunnerControllerFollowsTheRunnersParameters) {
  RunnerWorld w;
  Animator& a = *w.animator;
  // The steps share one world, so each starts in the state the one before left behind and their
  // order matters. Slide dives only from the jump; on the ground it leaves the state alone. GetUp
  // returns to Locomotion by itself, within 61 frames.
  const std::vector<FlowStep> steps = {
      {"start", [](Animator&) {}, 1, "Locomotion"},
      {"run", [](Animator& x) { x.SetFloat("Move", 1.0f); }, 10, "Locomotion"},
      {"jump", [](Animator& x) { x.SetBool("Jump", true); }, 1, "Jump"},
      {"air dive", [](Animator& x) { x.SetTrigger("Slide"); }, 1, "Slide"},
      {"still diving", [](Animator&) {}, 30, "Slide"},
      {"land", [](Animator& x) { x.SetBool("Jump", false); }, 1, "Locomotion"},
      {"dive on the ground passes", [](Animator& x) { x.SetTrigger("Slide"); }, 2, "Locomotion"},
      {"dance", [](Animator& x) { x.SetTrigger("Dance"); }, 1, "Dance"},
      {"keeps dancing", [](Animator&) {}, 90, "Dance"},
      {"jump out of the dance", [](Animator& x) { x.SetBool("Jump", true); }, 1, "Jump"},
      {"land again", [](Animator& x) { x.SetBool("Jump", false); }, 1, "Locomotion"},
      {"fall", [](Animator& x) { x.SetBool("Fall", true); }, 1, "Fall"},
      {"caught", [](Animator& x) { x.SetBool("Fall", false); }, 1, "Locomotion"},
      {"get up", [](Animator& x) { x.SetTrigger("GetUp"); }, 1, "GetUp"},
      {"got up", [](Animator&) {}, 60, "Locomotion"},
  };
  for (const auto& s : steps) {
    s.act(a);
    w.world.Step(s.frames);
    EXPECT_EQ(a.CurrentStateName(), s.expected) << s.what;
  }
  EXPECT_FALSE(a.IsTriggerSet("Slide")) << "no dive left waiting for the next jump";
}

TEST(BonePose, EveryClipIsFiniteMovesAndJoinsUp) {
  for (const auto& clip : ProceduralClips::All()) {
    SCOPED_TRACE(clip->Name());
    const float L = clip->Length();
    const Pose start = clip->Sample(0.0f);
    float moved = 0.0f;
    for (int i = 0; i <= 200; ++i) {
      const Pose p = clip->Sample(L * static_cast<float>(i) / 200.0f);
      ASSERT_TRUE(p.IsFinite());
      for (size_t r = 0; r < Avatar::kRoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        ASSERT_NEAR(glm::length(p[role].rotation), 1.0f, 1e-4f);
        // The largest turn of any role away from the clip's first pose, so a single bone moving
        // enough satisfies the check below.
        moved = std::max(moved, Angle(start[role].rotation, p[role].rotation));
      }
    }
    EXPECT_GT(moved, 10.0f) << "a clip that barely moves looks stiff";
    if (clip->Loop()) {
      // Sampled just short of the end, because a looping clip wraps at its length and would return
      // the start pose, making the comparison pass for any clip.
      const Pose end = clip->SampleClamped(L - 1e-4f);
      for (size_t r = 0; r < Avatar::kRoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        EXPECT_LT(Angle(start[role].rotation, end[role].rotation), 0.5f) << Avatar::RoleName(role);
        EXPECT_NEAR(glm::length(start[role].position - end[role].position), 0.0f, 2e-3f)
            << Avatar::RoleName(role);
        EXPECT_NEAR(glm::length(start[role].scale - end[role].scale), 0.0f, 2e-3f) << Avatar::RoleName(role);
      }
    } else {
      // Both times lie at or past the end and are held to the same pose, so the rotations can be
      // compared exactly.
      const Pose end = clip->Sample(L);
      const Pose later = clip->Sample(3.0f * L);
      for (size_t r = 0; r < Avatar::kRoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        EXPECT_EQ(end[role].rotation, later[role].rotation) << "a one-shot clip holds its end";
      }
    }
  }
}

}  // namespace
}  // namespace romp
