// The course kit's hazards as a runner meets them, at every frame rate: what each piece promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "game/characters/FrameRates.h"
#include "game/characters/RunnerFixture.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::RunnerWorld;

constexpr float kRates[] = {20.0f, 25.0f, 30.0f, 60.0f, 144.0f};

// Head-on into the kit's bumper at full speed, from run-ins that meet it at different moments of the
// physics step: the runner comes to rest about 5 m from the post's side, as BumperSpec promises, every
// time and at every frame rate.
TEST(HazardFeel, TheBumperThrowsARunnerAtFullSpeedAboutFiveMetres) {
  const BumperSpec spec;
  float nearest = 1e9f, farthest = 0.0f;
  for (const float fps : kRates) {
    for (const float runIn : {4.0f, 4.37f, 4.71f, 5.05f}) {
      SCOPED_TRACE(FpsLabel(fps) + ", run-in " + std::to_string(runIn) + " m");
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      const float postZ = runIn + spec.radius + 1.0f;
      w.kit->Bumper("bumper", Vec3(0, 0, postZ), spec);
      w.world.Step(3);
      w.Input(0, 1);
      ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, static_cast<int>(2 * fps)));
      ASSERT_NEAR(w.runner->MoveVector().z, w.tuning.moveSpeed, 0.01f) << "it ran in at full speed";
      w.Input(0, 0);
      ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, static_cast<int>(3 * fps)));
      const float fromSide = postZ - spec.radius - w.Position().z;
      EXPECT_GT(fromSide, 4.25f);
      EXPECT_LT(fromSide, 5.75f);
      nearest = std::min(nearest, fromSide);
      farthest = std::max(farthest, fromSide);
      EXPECT_LT(std::abs(w.Position().x), 0.5f) << "straight back";
    }
  }
  EXPECT_LT(farthest - nearest, 0.6f) << "the same throw whenever it is met";
}

}  // namespace
}  // namespace romp
