// The course kit's hazards as a runner meets them, at every frame rate: what each piece promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/characters/FrameRates.h"
#include "game/characters/RunnerFixture.h"
#include "game/obstacles/Rotator.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::RunnerWorld;

constexpr float kRates[] = {20.0f, 25.0f, 30.0f, 60.0f, 144.0f};

// Watches a sweeper's arm from its own side of the contacts: which physics steps it touches the runner
// (body or limbs) and how far round the pole the runner goes in those steps.
class ArmWatch : public Behaviour {
 public:
  Collider* arm = nullptr;
  Transform* runner = nullptr;
  Rigidbody* body = nullptr;
  int steps = 0;
  int firstTouch = -1, lastTouch = -1;
  float carriedDegrees = 0.0f;  // round the pole while touching

 protected:
  void OnFixedUpdate() override {
    const Vec3 p = body->WorldCenterOfMass();
    const float angle = glm::degrees(std::atan2(p.x, p.z));
    if (touched_) {
      float turn = angle - lastAngle_;
      while (turn > 180.0f) turn -= 360.0f;
      while (turn < -180.0f) turn += 360.0f;
      carriedDegrees += std::abs(turn);
    }
    lastAngle_ = angle;
    touched_ = false;
    ++steps;
  }
  void OnContactStay(const Collision& c) override {
    if (c.thisCollider != arm || !c.collider) return;
    for (Transform* t = &c.collider->Owner().GetTransform(); t; t = t->Parent()) {
      if (t != runner) continue;
      touched_ = true;
      if (firstTouch < 0) firstTouch = steps;
      lastTouch = steps;
      return;
    }
  }

 private:
  bool touched_ = false;
  float lastAngle_ = 0.0f;
};

// One pass of the sweeper's arm over a runner, from its first touch until the arm has gone half round
// (when the other half would come by): the knocked-down runner is thrown off the arm, not carried round
// in front of it or on top of it, and that pass knocks it down only once.
void ExpectThrownOffTheArm(test::RunnerWorld& w, const ArmWatch& watch, float fps) {
  const float armTop = 0.95f;
  const int passSteps = static_cast<int>(180.0f / 75.0f / 0.02f);
  ASSERT_TRUE(w.world.StepUntil([&] { return watch.firstTouch >= 0; }, static_cast<int>(3 * fps)));
  // Off the arm the body never goes up: standing runners stay below its top, one that jumped onto
  // it below the height it left at.
  float highest = -1.0f, ceiling = armTop;
  int clearFrom = -1;
  int knockDowns = w.runner->KnockDowns();
  ASSERT_TRUE(w.world.StepUntil(
      [&] {
        if (watch.steps > watch.lastTouch + 1) {
          const float y = w.body->WorldCenterOfMass().y;
          if (clearFrom != watch.lastTouch) ceiling = std::max(ceiling, y + 0.02f);
          clearFrom = watch.lastTouch;
          highest = std::max(highest, y);
        }
        knockDowns = std::max(knockDowns, w.runner->KnockDowns());
        return watch.steps > watch.firstTouch + passSteps;
      },
      static_cast<int>(4 * fps)));
  EXPECT_EQ(knockDowns, 1) << "knocked down once by the pass";
  EXPECT_LE(0.02f * float(watch.lastTouch - watch.firstTouch), 0.5f) << "s on the arm";
  EXPECT_LT(watch.carriedDegrees, 30.0f) << "degrees carried round the pole";
  EXPECT_LT(highest, ceiling) << "the body's highest point off the arm";
}

ArmWatch& SweeperWithWatch(test::RunnerWorld& w) {
  Rotator& sweeper = w.kit->Sweeper("sweeper", Vec3(0, 0, 0), {.armLength = 13.0f, .degreesPerSecond = 75.0f});
  ArmWatch& watch = sweeper.Owner().AddComponent<ArmWatch>();
  watch.arm = sweeper.Owner().GetComponent<BoxCollider>();
  watch.runner = &w.runner->GetTransform();
  watch.body = w.body;
  return watch;
}

// Standing in the arm's path near the pole, mid-arm and out towards the tip.
TEST(HazardFeel, TheSweeperThrowsAStandingRunnerOffItsArm) {
  for (const float fps : kRates) {
    for (const float radius : {1.0f, 2.0f, 3.0f, 4.5f}) {
      SCOPED_TRACE(FpsLabel(fps) + ", " + std::to_string(radius) + " m from the pole");
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      const ArmWatch& watch = SweeperWithWatch(w);
      w.body->SetPosition(Vec3(0, 0.01f, -radius));  // a quarter turn ahead of the arm
      ExpectThrownOffTheArm(w, watch, fps);
    }
  }
}

// Jumping as the arm comes, from take-offs that land the runner on it, clip it or clear it: one that
// meets the arm is thrown off it as well, never left lying on top.
TEST(HazardFeel, TheSweeperThrowsARunnerThatJumpsOntoItsArmOff) {
  const float radius = 3.0f;
  for (const float fps : kRates) {
    int met = 0;
    for (const float lead : {0.15f, 0.25f, 0.35f}) {
      SCOPED_TRACE(FpsLabel(fps) + ", jumping " + std::to_string(lead) + " s before the arm arrives");
      RunnerWorld w(0.0f, 0, 1.0f / fps);
      const ArmWatch& watch = SweeperWithWatch(w);
      w.body->SetPosition(Vec3(0, 0.01f, -radius));
      // The arm starts along x and reaches the runner's edge a little before the quarter turn.
      const float meet = (90.0f - glm::degrees(std::atan((0.35f + 0.25f) / radius))) / 75.0f;
      w.world.Step(static_cast<int>((meet - lead) * fps));
      w.PressJump();
      if (!w.world.StepUntil([&] { return watch.firstTouch >= 0; }, static_cast<int>(1.0f * fps))) continue;
      ++met;
      ExpectThrownOffTheArm(w, watch, fps);
    }
    EXPECT_GT(met, 0) << "some jump meets the arm";
  }
}

// Head-on into the kit's bumper at full speed: the runner gets up about 5 m back from where it hit, at
// every frame rate. How a ragdoll tumbles hangs on the stride it went limp in, so the run-ins start at
// moments spread over more than a stride, and meet the post at two moments of a physics step (one
// step's travel is 0.14 m): each throw lands in the band, and the middle throw of each rate near 5 m.
TEST(HazardFeel, TheBumperThrowsARunnerAtFullSpeedAboutFiveMetres) {
  const BumperSpec spec;
  for (const float fps : kRates) {
    SCOPED_TRACE(FpsLabel(fps));
    std::vector<float> throws;
    for (int start = 0; start < 10; ++start) {
      for (const float runIn : {4.0f, 4.07f}) {
        SCOPED_TRACE("start " + std::to_string(start) + ", run-in " + std::to_string(runIn) + " m");
        RunnerWorld w(0.0f, 0, 1.0f / fps);
        const float postZ = runIn + spec.radius + 1.0f;
        w.kit->Bumper("bumper", Vec3(0, 0, postZ), spec);
        const double startAt = 0.2 + 0.06 * start;
        ASSERT_TRUE(w.world.StepUntil([&] { return Time::GameTime() >= startAt - 1e-6; }, 1000));
        w.Input(0, 1);
        ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, static_cast<int>(2 * fps)));
        ASSERT_NEAR(w.runner->MoveVector().z, w.tuning.moveSpeed, 0.01f) << "it ran in at full speed";
        const Vec3 hit = w.Position();
        w.Input(0, 0);
        ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, static_cast<int>(3 * fps)));
        const float thrown = hit.z - w.Position().z;
        EXPECT_GT(thrown, 4.2f);
        EXPECT_LT(thrown, 6.7f);
        EXPECT_LT(std::abs(w.Position().x), 0.5f) << "straight back";
        throws.push_back(thrown);
      }
    }
    std::sort(throws.begin(), throws.end());
    const float middle = 0.5f * (throws[throws.size() / 2 - 1] + throws[throws.size() / 2]);
    EXPECT_NEAR(middle, 5.0f, 0.4f);
  }
}

}  // namespace
}  // namespace romp
