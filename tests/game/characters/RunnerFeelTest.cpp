#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/characters/FrameRates.h"
#include "game/characters/RunnerFixture.h"
#include "game/art/CharacterBody.h"
#include "game/obstacles/BalancingPlatform.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::kFrameRates;
using test::RunnerWorld;

// Jumps again and again, each pressed at another moment of the physics step and slid at another
// moment of its flight, on flat ground and running up a ramp: every jump that is in the air when its
// slide is pressed gets the slide, because the jump before it gave the slide back when it landed, and
// no jump counts as landed while it is still rising off the ground.
TEST(RunnerFeel, EveryJumpGivesItsSlideBackWhenItLands) {
  struct Ground {
    const char* name;
    float slope;  // rise per metre along +z; 0 for flat ground
  };
  for (const Ground g : {Ground{"flat", 0.0f}, Ground{"uphill", 0.2f}}) {
    for (const float fps : kFrameRates) {
      SCOPED_TRACE(std::string(g.name) + " at " + FpsLabel(fps));
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      if (g.slope > 0.0f) w.kit->Ramp("ramp", Vec3(0, 0, 1), Vec3(0, 40 * g.slope, 41), 6.0f);
      w.world.Step(10);
      if (g.slope > 0.0f) w.Input(0, 1);
      int slides = 0;
      for (int jump = 0; jump < 12 && w.Position().z < 30.0f; ++jump) {
        w.world.Step(1 + jump % 4);
        ASSERT_TRUE(w.runner->IsGrounded()) << "jump " << jump;
        w.PressJump();
        ASSERT_TRUE(w.runner->IsJumping()) << "jump " << jump;
        // Rising off the ground, this jump has not landed yet.
        const int rising = std::max(1, static_cast<int>(0.15f * fps));
        for (int f = 0; f < rising; ++f) {
          w.world.Step();
          ASSERT_TRUE(w.runner->IsJumping()) << "jump " << jump << " frame " << f;
        }
        // The slide, somewhere in the rest of the flight.
        w.world.Step(static_cast<int>(0.03f * float(jump % 5) * fps));
        if (!w.runner->IsGrounded()) {
          ASSERT_FALSE(w.runner->HasSlided()) << "jump " << jump << ": the last landing gave no slide back";
          w.PressJump();
          EXPECT_TRUE(w.runner->HasSlided()) << "jump " << jump;
          ++slides;
        }
        ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsJumping(); }, static_cast<int>(2 * fps)))
            << "jump " << jump << " never landed";
        EXPECT_TRUE(w.runner->IsGrounded());
        EXPECT_FALSE(w.runner->HasSlided());
      }
      EXPECT_GE(slides, 6);
    }
  }
}

// Runs up stairs as the course builds them, and onto a shuttle as it comes and goes: the runner climbs
// them at running pace and never flies above what it stands on.
TEST(RunnerFeel, StairsAndPlatformEdgesAreClimbedWithoutALaunch) {
  struct Stairs {
    float rise, tread;
  };
  const float radius = CharacterBody::kColliderRadius;
  for (const Stairs st : {Stairs{0.15f, 0.6f}, Stairs{0.25f, 0.6f}, Stairs{0.25f, 1.0f}}) {
    for (const float fps : kFrameRates) {
      SCOPED_TRACE(std::to_string(st.rise) + " m steps, " + std::to_string(st.tread) + " m treads at " +
                   FpsLabel(fps));
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      const int steps = 4;
      const float foot = 2.0f, landing = foot + steps * st.tread, top = steps * st.rise;
      w.kit->Stairs("stairs", Vec3(0, 0, foot), kWorldForward,
                    {.steps = steps, .rise = st.rise, .tread = st.tread, .landing = 6.0f});
      // The top of the step under the front of the body.
      const auto under = [&](float z) {
        const float i = std::floor((z + radius - foot) / st.tread);
        return i < 0.0f ? 0.0f : st.rise * std::min(float(steps), i + 1.0f);
      };
      w.world.Step(10);
      w.Input(0, 1);
      float hop = 0.0f;
      const double start = Time::GameTime();
      const bool arrived = w.world.StepUntil(
          [&] {
            hop = std::max(hop, w.Position().y - under(w.Position().z));
            return w.Position().z > landing + 1.0f;
          },
          static_cast<int>(3 * fps));
      ASSERT_TRUE(arrived) << "stuck at z " << w.Position().z;
      // Flat ground takes about (landing + 1) / 7 m/s plus the first few frames to speed up.
      EXPECT_LT(Time::GameTime() - start, 1.3 * (landing + 1.0f) / w.tuning.moveSpeed + 0.1);
      w.world.Step(static_cast<int>(0.3f * fps));
      hop = std::max(hop, w.Position().y - top);
      EXPECT_LT(hop, 0.08f) << "above the step it stands on";
      EXPECT_NEAR(w.Position().y, top, 0.03f) << "standing on the landing";
    }
  }
}

// Runs past the front corner of the stairs with part of the body over the first step but its middle
// beside it, along the side, across the corner or leaning into the side: the corner turns the runner
// aside on the floor and lifts it no more than a head-on climb hops (5-6 cm), and head-on the same
// stairs are still climbed to the top.
TEST(RunnerFeel, BrushingAStairCornerDoesNotThrowTheRunnerUp) {
  const float radius = CharacterBody::kColliderRadius;
  const StairsSpec spec{.steps = 6, .rise = 0.25f, .tread = 1.0f, .width = 4.0f, .landing = 4.0f};
  const float foot = 2.0f, sideX = 0.5f * spec.width, top = spec.steps * spec.rise;
  struct Approach {
    const char* name;
    float degreesOut;  // heading away from the stairs' middle; negative leans into their side
  };
  for (const float fps : {20.0f, 25.0f, 30.0f, 60.0f, 144.0f}) {
    for (const Approach a : {Approach{"along the side", 0.0f}, Approach{"across the corner", 15.0f},
                             Approach{"leaning into the side", -10.0f}}) {
      for (const float overlap : {0.1f, 0.15f, 0.2f, 0.25f}) {
        for (const float side : {1.0f, -1.0f}) {
          SCOPED_TRACE(std::string(a.name) + ", " + std::to_string(overlap) + " m over the step, side " +
                       std::to_string(int(side)) + " at " + FpsLabel(fps));
          RunnerWorld w(0.0f, 0, 1.0f / fps);
          w.kit->Stairs("stairs", Vec3(0, 0, foot), kWorldForward, spec);
          // Where the middle of the body crosses the line of the stairs' front.
          const float atFront = side * (sideX + radius - overlap);
          const float out = glm::radians(a.degreesOut);
          w.body->SetPosition(Vec3(atFront - side * 3.0f * std::tan(out), 0.01f, foot - 3.0f));
          w.world.Step(10);
          w.Input(side * std::sin(out), std::cos(out));
          float rise = 0.0f;
          for (int f = 0; f < static_cast<int>(1.2f * fps); ++f) {
            w.world.Step();
            rise = std::max(rise, w.Position().y);
          }
          EXPECT_LT(rise, 0.06f) << "thrown up by the corner";
          EXPECT_GT(w.Position().z, foot + 2.0f) << "held at the corner";
          EXPECT_GT(side * w.Position().x, sideX) << "on the stairs";
        }
      }
    }
    SCOPED_TRACE("head-on at " + FpsLabel(fps));
    RunnerWorld w(0.0f, 0, 1.0f / fps);
    w.kit->Stairs("stairs", Vec3(0, 0, foot), kWorldForward, spec);
    w.body->SetPosition(Vec3(0.0f, 0.01f, foot - 3.0f));
    w.world.Step(10);
    w.Input(0, 1);
    const float landing = foot + spec.steps * spec.tread;
    ASSERT_TRUE(w.world.StepUntil([&] { return w.Position().z > landing + 1.0f; }, static_cast<int>(3 * fps)))
        << "stuck at z " << w.Position().z;
    EXPECT_NEAR(w.Position().y, top, 0.1f) << "on the landing";
  }
}

TEST(RunnerFeel, RunningOntoAShuttleDoesNotLaunchTheRunner) {
  for (const float fps : kFrameRates) {
    // The shuttle meets the runner at several points of its run: coming, going and at its turn.
    for (const float wait : {0.0f, 0.7f, 1.4f, 2.1f}) {
      SCOPED_TRACE(FpsLabel(fps) + " after " + std::to_string(wait) + " s");
      RunnerWorld w(/*ledgeZ=*/1.0f, 0, 1.0f / fps);
      // Level with the floor, shuttling along the run; at its near end it slips half a metre under the
      // floor's edge, as the playground's does.
      w.kit->Shuttle("shuttle", Vec3(0, 0, 6.0f), {.travel = kWorldForward, .distance = 3.5f});
      w.world.Step(static_cast<int>(wait * fps) + 5);
      w.body->SetPosition(Vec3(0, 0.01f, -3.0f));
      w.world.Step(3);
      w.Input(0, 1);
      float hop = 0.0f;
      for (int f = 0; f < static_cast<int>(1.2f * fps); ++f) {
        w.world.Step();
        if (w.Position().z > 0.5f) hop = std::max(hop, w.Position().y);
      }
      EXPECT_LT(hop, 0.08f);
    }
  }
}

// A runner standing in the sweeper's circle, near the pole, mid-arm and near the tip, is knocked down
// where the arm meets it instead of being carried round.
TEST(RunnerFeel, TheSweeperKnocksAStandingRunnerDownAtEveryFrameRate) {
  for (const float fps : kFrameRates) {
    for (const float radius : {2.0f, 4.5f, 6.0f}) {
      SCOPED_TRACE(FpsLabel(fps) + ", " + std::to_string(radius) + " m from the pole");
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      w.kit->Sweeper("sweeper", Vec3(0, 0, 0), {.armLength = 13.0f, .degreesPerSecond = 75.0f});
      w.body->SetPosition(Vec3(0, 0.01f, -radius));  // a quarter turn ahead of the arm
      w.world.Step(2);
      Vec3 last = w.Position();
      float carried = 0.0f;
      const bool hit = w.world.StepUntil(
          [&] {
            carried += glm::length(w.Flat(w.Position() - last));
            last = w.Position();
            return w.runner->IsHitted();
          },
          static_cast<int>(2.0f * fps));
      EXPECT_TRUE(hit);
      // A step or two of the arm's push; the fault carried runners metres round the circle.
      EXPECT_LT(carried, 1.0f) << "metres pushed along before going down";
    }
  }
}

// The seesaw over a gap as courses build it: runners cross it both ways, stop on either end and come
// at it slantwise. It never tips past its limit and nobody ends up under its plank.
TEST(RunnerFeel, TheSeesawHoldsItsLimitAndNobodyGetsUnderIt) {
  struct Approach {
    const char* name;
    Vec3 start, direction;
    float stopAtZ;  // the runner lets go of the stick past this; a large value never
  };
  const Approach approaches[] = {
      {"across", Vec3(1, 0, -5), Vec3(0, 0, 1), 100.0f},
      {"back across", Vec3(-1, 0, 5.5f), Vec3(0, 0, -1), 100.0f},
      {"onto the far end", Vec3(2, 0, -4), Vec3(0, 0, 1), 2.0f},
      {"slantwise", Vec3(-3, 0, -5), Vec3(0.4f, 0, 0.9f), 100.0f},
  };
  const float maxTilt = 18.0f;
  for (const float fps : kFrameRates) {
    for (const Approach& a : approaches) {
      SCOPED_TRACE(std::string(a.name) + " at " + FpsLabel(fps));
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      w.kit->GetScene().Find("floor")->SetActive(false);
      w.kit->Island("near", Vec3(0, 0, -5.5f), Vec2(18, 6));
      w.kit->Island("far", Vec3(0, 0, 6.0f), Vec2(18, 7));
      BalancingPlatform& seesaw = w.kit->Seesaw("seesaw", Vec3(0, -1.15f, 0), {.maxTilt = maxTilt});
      const Vec3 pivot = seesaw.rb->Position();
      w.body->SetPosition(a.start + Vec3(0, 0.01f, 0));
      w.world.Step(3);
      w.Input(a.direction.x, a.direction.z);
      float worst = 0.0f;
      for (int f = 0; f < static_cast<int>(3.0f * fps); ++f) {
        w.world.Step();
        if (w.Position().z > a.stopAtZ) w.Input(0, 0);
        worst = std::max(worst, std::abs(BalancingPlatform::TiltOf(seesaw.rb->Rotation())));
        // The middle of the runner's body in the plank's own frame: under its underside means under it.
        const Vec3 p = seesaw.GetTransform().InverseTransformPoint(w.Position() + Vec3(0, 0.5f, 0));
        ASSERT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 2.5f && p.y < -0.15f) << "under the plank";
      }
      EXPECT_LT(worst, maxTilt + 0.5f);
      EXPECT_LT(glm::distance(seesaw.rb->Position(), pivot), 1e-3f) << "it turns about its middle";
    }
  }
}

// At full speed into the course kit's bumper, head-on and off-centre: the runner is knocked down and
// thrown clearly away, back from a head-on hit and off to the side from a glancing one.
TEST(RunnerFeel, TheBumperThrowsARunnerClearlyAway) {
  struct Hit {
    const char* name;
    float offset;  // the bumper's middle to the side of the runner's line (m)
  };
  for (const float fps : kFrameRates) {
    for (const Hit hit : {Hit{"head-on", 0.0f}, Hit{"glancing", 0.9f}}) {
      SCOPED_TRACE(std::string(hit.name) + " at " + FpsLabel(fps));
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      w.kit->Bumper("bumper", Vec3(hit.offset, 0, 6));
      w.world.Step(3);
      w.Input(0, 1);
      ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, static_cast<int>(2 * fps)));
      ASSERT_NEAR(w.runner->MoveVector().z, w.tuning.moveSpeed, 0.01f) << "it ran in at full speed";
      w.Input(0, 0);
      const Vec3 at = w.Position();
      ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, static_cast<int>(3 * fps)));
      const Vec3 moved = w.Position() - at;
      if (hit.offset == 0.0f) {
        EXPECT_LT(moved.z, -3.0f) << "thrown back";
      } else {
        EXPECT_LT(moved.x, -3.0f) << "thrown off to the side";
        EXPECT_LT(moved.z, 2.0f) << "not past the bumper";
      }
    }
  }
}

}  // namespace
}  // namespace romp
