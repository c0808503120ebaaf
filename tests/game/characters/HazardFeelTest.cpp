// The course kit's hazards as a runner meets them, at every frame rate: what each piece promises.
#include <gtest/gtest.h>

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

// Head-on into the kit's bumper at full speed, from run-ins that meet it at every moment of a physics
// step (one step's travel is 0.14 m): the runner lands about 5 m back from where it hit, whatever the
// frame rate and however deep its last step took it into the post.
TEST(HazardFeel, TheBumperThrowsARunnerAtFullSpeedAboutFiveMetres) {
  const BumperSpec spec;
  for (const float fps : kRates) {
    for (int k = 0; k < 8; ++k) {
      const float runIn = 4.0f + 0.0175f * float(k);
      SCOPED_TRACE(FpsLabel(fps) + ", run-in " + std::to_string(runIn) + " m");
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      const float postZ = runIn + spec.radius + 1.0f;
      w.kit->Bumper("bumper", Vec3(0, 0, postZ), spec);
      w.world.Step(3);
      w.Input(0, 1);
      ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, static_cast<int>(2 * fps)));
      ASSERT_NEAR(w.runner->MoveVector().z, w.tuning.moveSpeed, 0.01f) << "it ran in at full speed";
      const Vec3 hit = w.Position();
      w.Input(0, 0);
      ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, static_cast<int>(3 * fps)));
      const float thrown = hit.z - w.Position().z;
      EXPECT_GT(thrown, 4.3f);
      EXPECT_LT(thrown, 6.8f);
      EXPECT_LT(std::abs(w.Position().x), 0.5f) << "straight back";
    }
  }
}

}  // namespace
}  // namespace romp
