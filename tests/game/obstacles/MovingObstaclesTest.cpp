/*
 * Builds small headless scenes around four moving obstacles and checks their motion against
 * worked-out positions and angles. Apart from one direct check of TiltOf, the tests create their
 * objects inside the callback given to world.Load, keep raw pointers to the components, step the
 * world and then read transforms or bodies back. The frame time passed to TestWorld is varied
 * against the 0.02 s physics step, because a frame may then hold several physics steps or none,
 * and the motion has to come out the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Pointer.h"
#include "game/obstacles/Rotator.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct MooverScene {
  test::TestWorld world{0.02f};  // one physics step per frame
  Moover* moover = nullptr;
  Transform* part = nullptr;

  MooverScene(float startX, float distance, bool reversed, float speed) {
    world.Load("Moover", [&](Scene& s) {
      SceneObject& root = s.CreateObject("moover");
      moover = &root.AddComponent<Moover>();
      SceneObject& p = s.CreateObject("part", &root);
      // The height and depth are set to 1 and 2 so that a test can tell an untouched y or z from
      // one that was reset to zero.
      p.GetTransform().localPosition = Vec3(startX, 1.0f, 2.0f);
      part = &p.GetTransform();
      moover->distance = distance;
      moover->reversed = reversed;
      moover->speed = speed;
      moover->objsToMoove = {part};
    });
  }
};

TEST(Moover, ShuttlesBetweenItsTurningPoints) {
  struct Case {
    float startX, distance;
    bool reversed;
    float expectMin, expectMax;
  };
  // The second turning point is the negative of the first, so the range is centred on local zero
  // and not on the start. With x0 = 1 and d = 3 the part goes to 1 - 3 = -2 and then to +2;
  // reversed, it goes to 1 + 3 = 4 and then to -4.
  const Case cases[] = {
      {0.0f, 3.0f, false, -3.0f, 3.0f},
      {1.0f, 3.0f, false, -2.0f, 2.0f},  // x0 - d .. d - x0
      {1.0f, 3.0f, true, -4.0f, 4.0f},   // x0 + d .. -x0 - d
      {0.0f, 0.0f, false, 0.0f, 0.0f},   // never moves
  };
  for (const Case& c : cases) {
    // Speed is in metres per physics step, so 600 steps cover about 42 m. The widest case needs 16
    // m for a round trip, so both ends are visited more than once.
    MooverScene s(c.startX, c.distance, c.reversed, 0.07f);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
      s.world.Step();
      lo = std::min(lo, s.part->localPosition.x);
      hi = std::max(hi, s.part->localPosition.x);
      ASSERT_FLOAT_EQ(s.part->localPosition.y, 1.0f);
      ASSERT_FLOAT_EQ(s.part->localPosition.z, 2.0f);
    }
    // It turns within 0.1 m of each turning point and never passes one.
    EXPECT_GE(lo, c.expectMin - 1e-5f) << "start " << c.startX << " distance " << c.distance;
    EXPECT_LE(lo, c.expectMin + 0.1f) << "start " << c.startX << " distance " << c.distance;
    EXPECT_LE(hi, c.expectMax + 1e-5f) << "start " << c.startX << " distance " << c.distance;
    EXPECT_GE(hi, c.expectMax - 0.1f) << "start " << c.startX << " distance " << c.distance;
  }
}

TEST(Moover, LandsExactlyOnItsTargetWhenTheLastStepReachesIt) {
  // From 0 towards -3: 0.7 m steps leave 0.2 m before the end, 10 m reaches it at once.
  for (const float speed : {0.7f, 10.0f}) {
    MooverScene s(0.0f, 3.0f, false, speed);
    bool landed = false;
    for (int i = 0; i < 200 && !landed; ++i) {
      s.world.Step();
      // The exact comparison is deliberate: the last step must put the part on the target, not
      // just near it. At speed 0.7 four steps reach -2.8 and the fifth has to give exactly -3. The
      // loop also has to stop here, because at speed 10 every further step would flip the target
      // again.
      landed = s.part->localPosition.x == -3.0f;
    }
    EXPECT_TRUE(landed) << "speed " << speed;
    // The target flipped at arrival, so the part now heads for +3.
    EXPECT_FLOAT_EQ(s.moover->Targets()[0].x, 3.0f) << "speed " << speed;
  }
}

TEST(Moover, RandomStartPositionsAreIndependentAndInRange) {
  // A fixed seed makes the draws repeatable, so the check for distinct start points gives the same
  // result on every run.
  Random::Seed(7);
  test::TestWorld world(0.02f);
  std::vector<Transform*> parts;
  world.Load("M", [&](Scene& s) {
    SceneObject& root = s.CreateObject("moover");
    Moover& m = root.AddComponent<Moover>();
    m.distance = 4.0f;
    // With no speed the parts stay where they were placed, so the positions read after the step
    // are the random start points themselves.
    m.speed = 0.0f;
    m.randomStartPos = true;
    for (int i = 0; i < 5; ++i) parts.push_back(&s.CreateObject("p", &root).GetTransform());
    parts.insert(parts.begin() + 2, nullptr);  // an empty slot is skipped
    m.objsToMoove.assign(parts.begin(), parts.end());
  });
  world.Step();
  std::vector<float> xs;
  for (Transform* t : parts) {
    if (!t) continue;
    // The parts are created at x = 0 and the motion is not reversed, so the first target is 0 - 4
    // = -4 and a random start has to lie between the two.
    EXPECT_LE(t->localPosition.x, 0.0f);
    EXPECT_GE(t->localPosition.x, -4.0f);
    xs.push_back(t->localPosition.x);
  }
  // std::unique only drops equal neighbours, so the values are sorted first. If it returns the old
  // end, no two were equal.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(std::unique(xs.begin(), xs.end()), xs.end()) << "parts share a start point";
}

TEST(Rotator, TurnsAQuarterPerSecondAtAnyFrameRate) {
  for (const float frameTime : {1.0f / 30.0f, 1.0f / 144.0f}) {
    test::TestWorld world(frameTime);
    Rotator* r = nullptr;
    world.Load("R", [&](Scene& s) {
      SceneObject& o = s.CreateObject("spinner");
      o.AddComponent<BoxCollider>(Vec3(4, 0.5f, 0.5f));
      r = &o.AddComponent<Rotator>();
      r->rotationSpeed = Vec3(0, 90, 0);
    });
    // The quotient is rounded because a plain cast would lose a whole frame if it came out just
    // below 30 or 144.
    const int frames = static_cast<int>(std::lround(1.0f / frameTime));
    world.Step(frames);
    EXPECT_NEAR(r->CurrentAngles().y, 90.0f, 0.5f) << "frame time " << frameTime;
    // The scene adds only a collider and the Rotator, so a body found here was provided without
    // the test's help.
    ASSERT_NE(r->rb, nullptr);
    EXPECT_TRUE(r->rb->IsKinematic());
    // The body trails the angles by at most a frame and a physics step.
    const float yaw = EulerAngles(r->GetTransform().Rotation()).y;
    // At 30 fps the allowance is 90 * (0.02 + 0.033) + 0.5, about 5.3 degrees; at 144 fps it is
    // about 2.9.
    EXPECT_NEAR(yaw, 90.0f, 90.0f * (0.02f + frameTime) + 0.5f) << "frame time " << frameTime;
  }
}

// Reads a body's yaw at every physics step, before the step moves it.
class YawRecorder : public Behaviour {
 public:
  // Has to be set before the first physics step, since OnFixedUpdate uses it without a null check.
  // The recorder does not own it.
  Rotator* rotator = nullptr;
  std::vector<float> yaws;
  void OnFixedUpdate() override { yaws.push_back(EulerAngles(rotator->rb->Rotation()).y); }
};

TEST(Rotator, TheBodyTurnsEvenlyEveryPhysicsStepAtAnyFrameRate) {
  // The rates cover frames of two or three physics steps (20 fps) as well as frames with none (144
  // fps).
  for (const float fps : {20.0f, 25.0f, 30.0f, 45.0f, 60.0f, 144.0f}) {
    test::TestWorld world(1.0f / fps);
    YawRecorder* rec = nullptr;
    world.Load("R", [&](Scene& s) {
      SceneObject& o = s.CreateObject("spinner");
      o.AddComponent<BoxCollider>(Vec3(4, 0.5f, 0.5f));
      Rotator& r = o.AddComponent<Rotator>();
      // One second at this speed ends near 60 degrees, so the yaw does not wrap and neighbouring
      // readings can simply be subtracted.
      r.rotationSpeed = Vec3(0, 60, 0);
      rec = &s.CreateObject("recorder").AddComponent<YawRecorder>();
      rec->rotator = &r;
    });
    world.Step(static_cast<int>(fps));  // one second: 50 steps
    // Without a minimum number of readings the loop below could pass by checking nothing.
    ASSERT_GE(rec->yaws.size(), 40u);
    // Starting at 2 leaves out the difference between the first two readings, where the motion is
    // still getting under way.
    for (size_t i = 2; i < rec->yaws.size(); ++i) {
      // 60 degrees a second is 1.2 degrees a step, whether the frame ran one step or three.
      EXPECT_NEAR(rec->yaws[i] - rec->yaws[i - 1], 1.2f, 0.01f) << fps << " fps, step " << i;
    }
  }
}

TEST(BalancingPlatform, ZeroesSpinOnlyPastItsLimit) {
  struct Case {
    float limitOffset;  // maxX relative to the current tilt
    bool spinKept;
  };
  for (const Case c : {Case{0.0f, true}, Case{-1.0f, false}, Case{+1.0f, true}}) {
    test::TestWorld world(0.02f);
    Rigidbody* body = nullptr;
    BalancingPlatform* bp = nullptr;
    world.Load("B", [&](Scene& s) {
      SceneObject& o = s.CreateObject("platform");
      o.GetTransform().localRotation = Euler(Vec3(20, 0, 0));
      o.AddComponent<BoxCollider>(Vec3(4, 0.2f, 4));
      body = &o.AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      bp = &o.AddComponent<BalancingPlatform>();
    });
    // The limit is taken from the body's own tilt and not from the 20 degrees above, so offset 0
    // compares equal values. A tilt exactly at the limit keeps its spin; one degree past it loses
    // it.
    bp->maxX = BalancingPlatform::TiltOf(body->Rotation()) + c.limitOffset;
    // The spin is tiny and about y, so it hardly turns the body and leaves the tilt about x alone.
    // With gravity off, nothing else adds spin that could hide a reset to zero.
    body->SetAngularVelocity(Vec3(0, 1e-4f, 0));
    world.Step();
    EXPECT_EQ(glm::length(body->AngularVelocity()) > 0.0f, c.spinKept) << "offset " << c.limitOffset;
  }
}

// A heavy crate dropped on one end, and a hard spin: the plank stops at its limit at every frame rate,
// seen after every frame, and rests there instead of being carried on step by step.
TEST(BalancingPlatform, HoldsItsLimitWhateverPushesIt) {
  for (const float fps : {20.0f, 25.0f, 30.0f, 60.0f, 144.0f}) {
    for (const bool crate : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + (crate ? " fps, crate" : " fps, spin"));
      test::TestWorld world(1.0f / fps);
      Rigidbody* plank = nullptr;
      world.Load("B", [&](Scene& s) {
        SceneObject& o = s.CreateObject("plank");
        o.GetTransform().localPosition = Vec3(0, 2, 0);
        o.AddComponent<BoxCollider>(Vec3(4, 0.3f, 5));
        plank = &o.AddComponent<Rigidbody>();
        plank->SetMass(12.0f);
        // Only rotation about x stays free, so the plank can do nothing but seesaw about its
        // centre.
        plank->SetConstraints(Rigidbody::kFreezePosition | Rigidbody::kFreezeRotationY |
                              Rigidbody::kFreezeRotationZ);
        o.AddComponent<BalancingPlatform>().maxX = 18.0f;
        if (crate) {
          SceneObject& c = s.CreateObject("crate");
          c.GetTransform().localPosition = Vec3(0, 4, 2.2f);
          c.AddComponent<BoxCollider>(Vec3(0.5f));
          c.AddComponent<Rigidbody>().SetMass(200.0f);
        }
      });
      // The spin needs the body to exist, so it is applied after loading and before the first
      // step.
      if (!crate) plank->SetAngularVelocity(Vec3(-8.0f, 0, 0));
      float worst = 0.0f;
      for (int f = 0; f < static_cast<int>(2.0f * fps); ++f) {
        world.Step();
        // The crate weighs down the +z end while the spin is negative, so the two runs may tip
        // opposite ways. The absolute value lets one limit serve both.
        worst = std::max(worst, std::abs(BalancingPlatform::TiltOf(plank->Rotation())));
      }
      EXPECT_LT(worst, 18.5f);
      EXPECT_GT(worst, 17.5f) << "it did tip to the limit";
    }
  }
}

TEST(BalancingPlatform, TiltReadsNegativeBeyondHalfATurn) {
  // An angle of -15 degrees can also be read as 345, which would count as far past any limit. The
  // second check shows that a yaw of 30 does not leak into the tilt.
  EXPECT_NEAR(BalancingPlatform::TiltOf(Euler(Vec3(-15, 0, 0))), -15.0f, 1e-3f);
  EXPECT_NEAR(BalancingPlatform::TiltOf(Euler(Vec3(15, 30, 0))), 15.0f, 1e-3f);
}

TEST(Pointer, BobsHalfAMetreOncePerSecondAndSpinsItsFan) {
  test::TestWorld world(1.0f / 60.0f);
  Pointer* p = nullptr;
  world.Load("P", [&](Scene& s) {
    SceneObject& o = s.CreateObject("marker");
    o.GetTransform().localPosition = Vec3(1, 2, 3);
    p = &o.AddComponent<Pointer>();
    p->fan = &s.CreateObject("fan", &o).GetTransform();
    p->rotationSpeed = Vec3(0, 180, 0);
    // This is the angular rate of the sine: 2 pi gives one bob a second. At 0.25 s the sine is 1
    // and y = 2 + 0.5; at 0.75 s it is -1 and y = 2 - 0.5.
    p->moveSpeed = 2.0f * std::numbers::pi_v<float>;
    p->moveMagnitude = 0.5f;
  });
  world.Step(15);  // game time 0.25 s: top of the bob
  EXPECT_NEAR(p->GetTransform().Position().y, 2.5f, 1e-3f);
  EXPECT_NEAR(p->GetTransform().Position().x, 1.0f, 1e-6f);
  world.Step(30);  // 0.75 s: bottom
  EXPECT_NEAR(p->GetTransform().Position().y, 1.5f, 1e-3f);
  world.Step(15);  // 1 s: back at the start height
  EXPECT_NEAR(p->GetTransform().Position().y, 2.0f, 1e-3f);
  // 60 frames at 180 deg/s: half a turn of the fan.
  EXPECT_NEAR(Angle(p->fan->localRotation, kIdentityQuat), 180.0f, 1.0f);
}

}  // namespace
}  // namespace romp
