#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/characters/RunnerFixture.h"

namespace romp {
namespace {

using test::RunnerWorld;

TEST(Player, SpeedFollowsInputLengthCappedAtOne) {
  struct Case {
    float h, v;
    float expectSpeedFraction;  // of the tuned full speed
    float expectMoveTowards;
  };
  for (const Case c : {Case{1, 1, 1.0f, 1.0f}, Case{0, 0.5f, 0.5f, 0.5f}, Case{-0.3f, 0.4f, 0.5f, 0.5f}}) {
    RunnerWorld w;
    w.world.Step(5);  // settle on the floor
    w.Input(c.h, c.v);
    w.world.Step(60);
    EXPECT_NEAR(glm::length(w.Flat(w.body->Velocity())), c.expectSpeedFraction * w.tuning.moveSpeed, 1e-3f)
        << c.h << "," << c.v;
    EXPECT_NEAR(w.runner->animator->GetFloat("Move"), c.expectMoveTowards, 0.01f) << c.h << "," << c.v;
  }
}

TEST(Player, DirectionsAreRelativeToTheCameraYaw) {
  struct Case {
    float cameraYaw;
    float h, v;
    Vec3 expectDirection;
  };
  const Case cases[] = {
      {0, 0, 1, Vec3(0, 0, 1)},   // up: the camera's horizontal forward
      {0, 1, 0, Vec3(1, 0, 0)},   // right: 90 degrees clockwise from above
      {90, 0, 1, Vec3(1, 0, 0)},  // camera turned right
      {180, 1, 0, Vec3(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    RunnerWorld w;
    w.camera->SetRotation(Euler(Vec3(25, c.cameraYaw, 0)));  // a pitched camera: only its yaw counts
    w.world.Step(3);
    w.Input(c.h, c.v);
    w.world.Step(30);
    const Vec3 dir = glm::normalize(w.Flat(w.body->Velocity()));
    EXPECT_NEAR(glm::distance(dir, c.expectDirection), 0.0f, 1e-3f) << "yaw " << c.cameraYaw;
    // The body turns to face where it runs.
    EXPECT_NEAR(glm::distance(w.runner->GetTransform().Forward(), c.expectDirection), 0.0f, 0.02f)
        << "yaw " << c.cameraYaw;
  }
}

TEST(Player, StopsAtTheNextStepWithoutInputAndKeepsFacing) {
  RunnerWorld w;
  w.world.Step(3);
  w.Input(1, 0);
  w.world.Step(30);
  const Vec3 facing = w.runner->GetTransform().Forward();
  w.Input(0, 0);
  w.world.Step(2);
  EXPECT_NEAR(glm::length(w.Flat(w.body->Velocity())), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(w.runner->GetTransform().Forward(), facing), 0.0f, 0.01f);
  const float move = w.runner->animator->GetFloat("Move");
  w.world.Step();
  EXPECT_NEAR(w.runner->animator->GetFloat("Move"), move * (1.0f - 8.0f / 60.0f), 1e-4f);
}

TEST(Player, JumpThenOneAirSlideThenNothingUntilLanding) {
  RunnerWorld w;
  w.world.Step(10);
  ASSERT_TRUE(w.runner->IsGrounded());
  w.PressJump();
  EXPECT_TRUE(w.runner->IsJumping());
  w.world.Step(5);  // still rising
  w.PressJump();    // the air slide
  EXPECT_TRUE(w.runner->HasSlided());
  // Vertical speed reset, then the slide impulse.
  EXPECT_NEAR(w.body->Velocity().y, w.tuning.slideForce / w.tuning.mass, 0.3f);
  w.world.Step(3);
  const float vy = w.body->Velocity().y;
  w.PressJump();  // spent: nothing happens
  EXPECT_LT(w.body->Velocity().y, vy);
  // Land: the jump ends and the slide is available again.
  ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsJumping(); }, 240));
  EXPECT_FALSE(w.runner->HasSlided());
}

TEST(Player, CoyoteJumpOffALedgeRisesLikeAGroundJump) {
  // Measure the apex of a jump from standing ground.
  float groundApex = 0.0f;
  {
    RunnerWorld w;
    w.world.Step(10);
    w.PressJump();
    const float y0 = w.Position().y;  // where the jump set off
    for (int i = 0; i < 90; ++i) {
      w.world.Step();
      groundApex = std::max(groundApex, w.Position().y - y0);
    }
  }
  struct Case {
    int framesAfterLeaving;
    bool expectJump;
  };
  for (const Case c : {Case{4, true}, Case{30, false}}) {
    RunnerWorld w(/*ledgeZ=*/1.0f);
    w.world.Step(5);
    w.Input(0, 1);  // run off the edge at z = 1
    ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsGrounded(); }, 120));
    w.Input(0, 0);
    w.world.Step(c.framesAfterLeaving);
    w.PressJump();
    const float y0 = w.Position().y;  // the frame's physics ran before the press: the jump sets off here
    EXPECT_EQ(w.runner->IsJumping(), c.expectJump) << c.framesAfterLeaving;
    EXPECT_EQ(w.runner->HasSlided(), !c.expectJump) << c.framesAfterLeaving;
    if (c.expectJump) {
      float apex = 0.0f;
      for (int i = 0; i < 90; ++i) {
        w.world.Step();
        apex = std::max(apex, w.Position().y - y0);
      }
      EXPECT_NEAR(apex, groundApex, 0.05f);
    }
  }
}

}  // namespace
}  // namespace romp
