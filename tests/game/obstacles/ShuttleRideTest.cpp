// A runner standing on the kit's shuttle, watched as it is drawn frame by frame: the two move together
// on screen at every frame rate, and the platform glides instead of jumping from step to step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/FrameRates.h"
#include "game/characters/RunnerFixture.h"
#include "game/courses/CourseKit.h"
#include "game/obstacles/Moover.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::kFrameRates;

struct Frame {
  double time;
  float drawnOffset, trueOffset;  // rider minus platform along the travel (m)
  float drawnPlatform;            // where the platform is drawn along the travel (m)
  float target;                   // the turning point the platform heads for
};

TEST(ShuttleRide, RiderAndPlatformAreDrawnTogetherAndTheDrawnPlatformGlides) {
  const float stepLength = 0.05f;  // the kit's default: 2.5 m/s
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    test::RunnerWorld w(0.0f, 0, 1.0f / fps);
    Moover& shuttle = w.kit->Shuttle("shuttle", Vec3(0, 2, 0), {.travel = kWorldForward, .distance = 3.5f});
    Transform& platform = *shuttle.objsToMoove.at(0);
    Rigidbody& platformBody = *platform.Owner().GetComponent<Rigidbody>();
    w.body->SetPosition(Vec3(0, 2.02f, 0));
    w.world.Step(static_cast<int>(0.5f * fps));  // landed, and carried
    ASSERT_TRUE(w.runner->IsGrounded());

    std::vector<Frame> frames;
    for (int f = 0; f < static_cast<int>(4.0f * fps); ++f) {
      w.world.Step();
      const float drawnPlatform = platform.Position().z;
      frames.push_back({Time::GameTime(), w.body->GetTransform().Position().z - drawnPlatform,
                        w.body->Position().z - platformBody.Position().z, drawnPlatform,
                        shuttle.Targets().at(0).x});
      ASSERT_LT(std::abs(frames.back().trueOffset), 1.0f) << "the rider stays on";
    }
    // Around a turn the rider slips on the platform for a step, as it really does; elsewhere it stands.
    std::vector<double> turns;
    for (size_t i = 1; i < frames.size(); ++i) {
      if (frames[i].target != frames[i - 1].target) turns.push_back(frames[i].time);
    }
    ASSERT_FALSE(turns.empty()) << "a turn was watched";
    const auto nearTurn = [&](double t) {
      return std::any_of(turns.begin(), turns.end(), [&](double turn) { return std::abs(t - turn) < 0.12; });
    };
    const float perFrame = stepLength * 50.0f / fps;
    int watched = 0;
    float worstTogether = 0.0f, worstLag = 0.0f, worstGlide = 0.0f;
    for (size_t i = 1; i < frames.size(); ++i) {
      const Frame &a = frames[i - 1], &b = frames[i];
      if (nearTurn(a.time) || nearTurn(b.time)) continue;
      ++watched;
      worstTogether = std::max(worstTogether, std::abs(b.drawnOffset - a.drawnOffset));
      worstLag = std::max(worstLag, std::abs(b.drawnOffset - b.trueOffset));
      worstGlide = std::max(worstGlide, std::abs(std::abs(b.drawnPlatform - a.drawnPlatform) - perFrame));
    }
    EXPECT_GT(watched, static_cast<int>(2.0f * fps));
    EXPECT_LT(worstTogether, 0.002f) << "the drawn rider moves against its platform";
    EXPECT_LT(worstLag, 0.005f) << "the drawn rider stands elsewhere on the platform than the real one";
    EXPECT_LT(worstGlide, 0.002f) << "the drawn platform stands still or jumps (" << perFrame
                                  << " m a frame)";
  }
}

}  // namespace
}  // namespace romp
