/*
 * Steps a character at 60 frames a second under the runner's animator controller and reads the
 * result off its bones, covering clip shapes, state flow, resets and switching off. Tests that
 * need the controller set parameters first and then step the world, because a transition shows
 * after a step; they then compare bone transforms with swing angles, a directly sampled clip or
 * the avatar's rest pose. The clip check samples without a world at all. Each controller test
 * builds its own world, and the blend test one per Move value, so no animator state carries over
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/RunnerAnimatorController.h"
#include "game/core/RunnerBone.h"
#include "game/characters/RunnerClips.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Role = RunnerBone;

struct RunnerWorld {
  RunnerWorld() : world(1.0f / 60.0f) {
    world.Load("Runner", [&](Scene& s) {
      // Build comes first, since both the root that carries the Animator and the avatar it drives
      // come from the character.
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

bool Finite(const Transform& t) {
  const Vec3 p = t.localPosition, s = t.localScale;
  const Quat q = t.localRotation;
  // One check on the sum covers all ten numbers: a NaN or an infinity in any of them carries
  // through, and opposite infinities add up to NaN.
  return std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.w + q.x + q.y + q.z);
}

TEST(RunnerClips, RunSwingsTheLegsInOpposition) {
  RunnerWorld w;
  w.animator->SetFloat("Move", 1.0f);
  // Each extreme starts at the far end of LegForward's range, so the first frame replaces both.
  float minLeft = 1.0f, maxLeft = -1.0f;
  bool opposed = false;
  for (int i = 0; i < 60; ++i) {
    w.world.Step();
    for (const Avatar::Bone& b : w.character.avatar.Bones()) ASSERT_TRUE(Finite(b.object->GetTransform()));
    const float left = w.LegForward(Role::LeftLeg);
    const float right = w.LegForward(Role::RightLeg);
    minLeft = std::min(minLeft, left);
    maxLeft = std::max(maxLeft, left);
    // Both legs are read in the same frame, so swings that merely reach these values at different
    // times don't count. A reading of 0.4 is about 24 degrees away from straight down.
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

TEST(RunnerClips, MoveBlendsFromIdleThroughWalkToRun) {
  // Keep these in rising order of Move: each case must swing further than the one before it. The
  // allowed swings don't overlap either, ending at 5, 40 and 90 degrees and starting at 0, 20 and
  // 50.
  const std::vector<BlendCase> cases = {
      {0.0f, 0.0f, 5.0f, 0},
      {0.35f, 20.0f, 40.0f, 3},
      {1.0f, 50.0f, 90.0f, 6},
  };
  // Below the smallest possible swing, which is 0, so the Move 0 case passes the last check even
  // if the leg never goes forward.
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
      // Turns the forward part of the leg's direction back into degrees: 0.5 gives 30. The clamp
      // matters because rounding can push a unit vector's part just past 1, where asin returns
      // NaN.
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

TEST(RunnerClips, MoveZeroPlaysTheIdleClip) {
  RunnerWorld w;
  const auto idle = RunnerClips::Idle();
  const Avatar::Bone& body = *w.character.avatar.Find(Role::Body);
  const Avatar::Bone& head = *w.character.avatar.Find(Role::Head);
  for (int i = 1; i <= 90; ++i) {
    w.world.Step();
    // After i steps the animator must be exactly i/60 s into the clip, so frame 90 is compared
    // with 1.5 s. A pose holds positions as offsets, hence the rest height added below, while the
    // head's rotation is compared as it stands.
    const Pose expected = idle->Sample(static_cast<float>(i) / 60.0f);
    ASSERT_NEAR(body.object->GetTransform().localPosition.y,
                body.restPosition.y + expected[Role::Body].position.y, 1e-4f)
        << "frame " << i;
    ASSERT_LT(Angle(head.object->GetTransform().localRotation, expected[Role::Head].rotation), 0.05f);
  }
}

struct FlowStep {
  const char* what;
  std::function<void(Animator&)> act;
  int frames;
  const char* expected;
};

// One animator goes through the whole table, so each row starts in the state and with the
// parameters the row before left behind. Moving or removing a row changes what the later ones
// test.
TEST(RunnerClips, RunnerControllerFollowsTheRunnersParameters) {
  RunnerWorld w;
  Animator& a = *w.animator;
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
  // The parameter is set before the frames run, and the state is read after them. A failed row
  // doesn't stop the run, so the rows after it may fail as a consequence.
  for (const auto& s : steps) {
    s.act(a);
    w.world.Step(s.frames);
    EXPECT_EQ(a.CurrentStateName(), s.expected) << s.what;
  }
  // The row that dives on the ground set this trigger outside a jump. Had it stayed set, a later
  // jump would turn into a dive by itself.
  EXPECT_FALSE(a.IsTriggerSet("Slide")) << "no dive left waiting for the next jump";
}

TEST(RunnerClips, EveryClipIsFiniteMovesAndJoinsUp) {
  for (const auto& clip : RunnerClips::All()) {
    SCOPED_TRACE(clip->Name());
    const float L = clip->Length();
    const Pose start = clip->Sample(0.0f);
    float moved = 0.0f;
    for (int i = 0; i <= 200; ++i) {
      const Pose p = clip->Sample(L * static_cast<float>(i) / 200.0f);
      ASSERT_TRUE(p.IsFinite());
      for (size_t r = 0; r < kRunnerBoneCount; ++r) {
        const auto role = static_cast<Role>(r);
        ASSERT_NEAR(glm::length(p[role].rotation), 1.0f, 1e-4f);
        // The largest angle, in degrees, by which any single bone leaves its starting rotation;
        // one lively bone is enough to pass.
        moved = std::max(moved, Angle(start[role].rotation, p[role].rotation));
      }
    }
    EXPECT_GT(moved, 10.0f) << "a clip that barely moves looks stiff";
    if (clip->Loop()) {
      // Stops just short of the full length to get the clip's last pose; a loop read at its very
      // end could give the first pose again and hide a jump at the seam.
      const Pose end = clip->SampleClamped(L - 1e-4f);
      for (size_t r = 0; r < kRunnerBoneCount; ++r) {
        const auto role = static_cast<Role>(r);
        EXPECT_LT(Angle(start[role].rotation, end[role].rotation), 0.5f) << RunnerBoneName(role);
        EXPECT_NEAR(glm::length(start[role].position - end[role].position), 0.0f, 2e-3f)
            << RunnerBoneName(role);
        EXPECT_NEAR(glm::length(start[role].scale - end[role].scale), 0.0f, 2e-3f) << RunnerBoneName(role);
      }
    } else {
      const Pose end = clip->Sample(L);
      // Far past the end, so a clip that wrapped or ran on would show another pose. The comparison
      // is exact because both reads should land on the same final pose.
      const Pose later = clip->Sample(3.0f * L);
      for (size_t r = 0; r < kRunnerBoneCount; ++r) {
        const auto role = static_cast<Role>(r);
        EXPECT_EQ(end[role].rotation, later[role].rotation) << "a one-shot clip holds its end";
      }
    }
  }
}

TEST(RunnerAnimator, RebindRestoresDefaultStateTimeParametersAndRestPose) {
  RunnerWorld w;
  Animator& a = *w.animator;
  const Avatar& avatar = w.character.avatar;
  a.SetFloat("Move", 1.0f);
  a.SetTrigger("Dance");
  w.world.Step(3);
  ASSERT_EQ(a.CurrentStateName(), "Dance");
  // No step follows these two calls, so the bool and the trigger are still pending when Rebind has
  // to clear them.
  a.SetBool("Jump", true);
  a.SetTrigger("Slide");

  a.Rebind();
  EXPECT_EQ(a.CurrentStateName(), "Locomotion");
  EXPECT_EQ(a.CurrentNormalizedTime(), 0.0f);
  EXPECT_EQ(a.GetFloat("Move"), 0.0f);
  EXPECT_FALSE(a.GetBool("Jump"));
  EXPECT_FALSE(a.IsTriggerSet("Slide"));
  // Nothing is stepped after Rebind, so Rebind itself must have written the rest pose to the
  // bones.
  for (const Avatar::Bone& b : avatar.Bones()) {
    const Transform& t = b.object->GetTransform();
    EXPECT_EQ(t.localPosition, b.restPosition) << RunnerBoneName(b.id);
    EXPECT_EQ(t.localRotation, b.restRotation) << RunnerBoneName(b.id);
    EXPECT_EQ(t.localScale, b.restScale) << RunnerBoneName(b.id);
  }
}

TEST(RunnerAnimator, SwitchedOffItLeavesTheBonesAlone) {
  RunnerWorld w;
  Animator& a = *w.animator;
  a.SetFloat("Move", 1.0f);
  w.world.Step(5);

  a.SetEnabled(false);
  Transform& arm = w.character.Get(Role::LeftArm);
  const Quat byHand = Euler(0.0f, 0.0f, -90.0f);
  arm.localRotation = byHand;
  // Taken after the animator is switched off, so any later change to the body would come from a
  // component that should be idle.
  const Vec3 bodyBefore = w.character.Get(Role::Body).localPosition;
  w.world.Step(10);
  EXPECT_EQ(arm.localRotation, byHand);
  EXPECT_EQ(w.character.Get(Role::Body).localPosition, bodyBefore);

  a.SetEnabled(true);
  w.world.Step();
  EXPECT_GT(Angle(arm.localRotation, byHand), 30.0f) << "switched on again it drives the bones";
}

TEST(RunnerAnimator, SwitchingTheObjectOffAndOnStartsItOver) {
  RunnerWorld w;
  Animator& a = *w.animator;
  a.SetFloat("Move", 0.5f);
  a.SetTrigger("Dance");
  w.world.Step(4);
  ASSERT_EQ(a.CurrentStateName(), "Dance");
  // This switches the whole object off, not just the component as SetEnabled does, and no frame
  // runs in between: the reset must happen within these calls.
  w.character.root->SetActive(false);
  w.character.root->SetActive(true);
  EXPECT_EQ(a.CurrentStateName(), "Locomotion");
  EXPECT_EQ(a.GetFloat("Move"), 0.0f);

  // With this flag the same off and on must leave the state alone, so Dance survives where it was
  // lost above.
  a.keepStateOnDisable = true;
  a.SetTrigger("Dance");
  w.world.Step(2);
  w.character.root->SetActive(false);
  w.character.root->SetActive(true);
  EXPECT_EQ(a.CurrentStateName(), "Dance");
}

}  // namespace
}  // namespace romp
