#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

namespace romp {
namespace {

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265358979f;

// Runs a function in every fixed-step hook of its object.
class EachStep : public Behaviour {
 public:
  explicit EachStep(std::function<void(EachStep&)> f) : f_(std::move(f)) {}
  void OnFixedUpdate() override {
    f_(*this);
    ++steps;
  }
  int steps = 0;

 private:
  std::function<void(EachStep&)> f_;
};

struct ForceCase {
  const char* name;
  Rigidbody::ForceMode mode;
  Vec3 value;
  float mass;
  bool everyStep;  // applied in every fixed-step hook, else only in the first
  Vec3 atOnce;     // velocity right after the first call, before any step
  Vec3 afterTen;   // velocity after ten steps
};

// Impulses change the velocity at once by J / m; forces act over the step they are added in, and only
// keep acting when added again each step.
TEST(RigidbodyTest, ForcesAndImpulsesChangeTheVelocityByTheirAmount) {
  using M = Rigidbody::ForceMode;
  const std::vector<ForceCase> cases = {
      {"impulse", M::Impulse, Vec3(3, 0, 0), 2.0f, false, Vec3(1.5f, 0, 0), Vec3(1.5f, 0, 0)},
      {"impulse on a heavy body", M::Impulse, Vec3(0, 6, 0), 12.0f, false, Vec3(0, 0.5f, 0),
       Vec3(0, 0.5f, 0)},
      {"velocity change ignores mass", M::VelocityChange, Vec3(0, 0, -2), 5.0f, false, Vec3(0, 0, -2),
       Vec3(0, 0, -2)},
      {"force every step", M::Force, Vec3(4, 0, 0), 2.0f, true, Vec3(0),
       Vec3(4.0f / 2.0f * 10 * kStep, 0, 0)},
      {"force in one step only", M::Force, Vec3(4, 0, 0), 2.0f, false, Vec3(0),
       Vec3(4.0f / 2.0f * kStep, 0, 0)},
      {"acceleration every step ignores mass", M::Acceleration, Vec3(0, 0, 5), 7.0f, true, Vec3(0),
       Vec3(0, 0, 5.0f * 10 * kStep)},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world(kStep);
    Rigidbody* body = nullptr;
    Vec3 atOnce(0.0f);
    world.Load("Forces", [&](Scene& s) {
      SceneObject& o = test::MakeBall(s, "ball", Vec3(0, 10, 0));
      body = o.GetComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetMass(c.mass);
      o.AddComponent<EachStep>([&](EachStep& e) {
        if (e.steps == 0 || c.everyStep) body->AddForce(c.value, c.mode);
        if (e.steps == 0) atOnce = body->Velocity();
      });
    });
    world.Step(10);
    EXPECT_NEAR(glm::length(atOnce - c.atOnce), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(body->Velocity() - c.afterTen), 0.0f, 1e-4f);
  }
}

TEST(RigidbodyTest, KinematicBodiesIgnoreForcesAndGravityIsASwitch) {
  test::TestWorld world(kStep);
  Rigidbody* kinematic = nullptr;
  Rigidbody* floating = nullptr;
  world.Load("Switches", [&](Scene& s) {
    kinematic = test::MakeBall(s, "kinematic", Vec3(0, 5, 0)).GetComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    floating = test::MakeBall(s, "floating", Vec3(3, 5, 0)).GetComponent<Rigidbody>();
    floating->SetUseGravity(false);
  });
  kinematic->AddForce(Vec3(0, 100, 0), Rigidbody::ForceMode::Impulse);
  world.Step(25);
  EXPECT_EQ(kinematic->Position(), Vec3(0, 5, 0));
  EXPECT_EQ(floating->Position(), Vec3(3, 5, 0));
  floating->SetUseGravity(true);
  world.Step(25);
  EXPECT_NEAR(floating->Velocity().y, -9.81f * 25 * kStep, 1e-3f);
  EXPECT_LT(floating->GetTransform().Position().y, 5.0f - 1.0f);
}

// A platform moving at 2 m/s and turning at 90°/s reads back those velocities, and a point away from
// its centre moves at v + ω × r, whether it is driven by its transform or by move calls.
TEST(RigidbodyTest, KinematicPlatformVelocityAtAPoint) {
  const Vec3 v(2, 0, 0);
  const float w = 0.5f * kPi;
  for (bool byMoves : {false, true}) {
    SCOPED_TRACE(byMoves ? "MovePosition / MoveRotation" : "transform");
    test::TestWorld world(kStep);
    Rigidbody* platform = nullptr;
    world.Load("Platform", [&](Scene& s) {
      SceneObject& o = s.CreateObject("platform");
      o.GetTransform().localPosition = Vec3(0, 1, 0);
      platform = &o.AddComponent<Rigidbody>();
      platform->SetKinematic(true);
      o.AddComponent<BoxCollider>(Vec3(4, 0.5f, 4));
      o.AddComponent<EachStep>([&, byMoves](EachStep& e) {
        const float t = static_cast<float>(e.steps + 1) * kStep;
        const Vec3 position = Vec3(0, 1, 0) + v * t;
        const Quat rotation = AngleAxis(w * t * 180.0f / kPi, Vec3(0, 1, 0));
        if (byMoves) {
          platform->MovePosition(position);
          platform->MoveRotation(rotation);
        } else {
          e.GetTransform().SetPositionAndRotation(position, rotation);
        }
      });
    });
    world.Step(30);
    EXPECT_NEAR(glm::length(platform->Velocity() - v), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(platform->AngularVelocity() - Vec3(0, w, 0)), 0.0f, 1e-3f);
    const Vec3 c = platform->WorldCenterOfMass();
    EXPECT_NEAR(glm::length(platform->GetPointVelocity(c + Vec3(0, 0, 1)) - Vec3(2 + w, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(platform->GetPointVelocity(c + Vec3(1, 0, 0)) - Vec3(2, 0, -w)), 0.0f, 1e-3f);
    // Driven by moves, the transform follows the body.
    EXPECT_NEAR(glm::length(platform->GetTransform().Position() - (Vec3(0, 1, 0) + v * 30.0f * kStep)), 0.0f,
                1e-4f);
  }
}

struct CapsuleCase {
  const char* name;
  Vec3 velocity;         // horizontal velocity commanded every step
  float expectedTravel;  // along x over the measured steps (m)
};

// A runner-like capsule with frozen rotation whose velocity is set every step: standing, it does not
// move at all; walking, it keeps upright and covers the commanded distance; against a wall it stops.
TEST(RigidbodyTest, FrozenRotationCapsuleDrivenByVelocity) {
  const int kSteps = 500;
  const std::vector<CapsuleCase> cases = {
      {"standing still", Vec3(0), 0.0f},
      {"walking", Vec3(1.5f, 0, 0), 1.5f * kSteps * kStep},
      {"walking into a wall", Vec3(3, 0, 0), -1.0f},
  };
  for (const CapsuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world(kStep);
    Rigidbody* body = nullptr;
    world.Load("Capsule", [&](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().localPosition = Vec3(0, -0.5f, 0);
      floor.AddComponent<BoxCollider>(Vec3(40, 1, 20));
      SceneObject& wall = s.CreateObject("wall");
      wall.GetTransform().localPosition =
          Vec3(std::string(c.name).find("wall") != std::string::npos ? 2.0f : 19.0f, 1, 0);
      wall.AddComponent<BoxCollider>(Vec3(1, 2, 20));
      SceneObject& runner = s.CreateObject("runner");
      body = &runner.AddComponent<Rigidbody>();
      body->SetFreezeRotation(true);
      auto& collider = runner.AddComponent<CapsuleCollider>(0.3f, 1.8f, Vec3(0, 0.9f, 0));
      auto slippery = std::make_shared<PhysicsMaterial>();
      slippery->friction = 0.0f;
      slippery->frictionCombine = PhysicsMaterial::Combine::Multiply;
      collider.SetMaterial(slippery);
      runner.AddComponent<EachStep>([&](EachStep& e) {
        if (e.steps < 50) return;  // settle first
        body->SetVelocity(Vec3(c.velocity.x, body->Velocity().y, c.velocity.z));
      });
    });
    world.Step(50);
    const Vec3 start = body->Position();
    world.Step(kSteps);
    const Vec3 end = body->Position();
    EXPECT_EQ(body->Rotation(), kIdentityQuat);
    EXPECT_EQ(body->GetTransform().Rotation(), kIdentityQuat);
    EXPECT_NEAR(end.y, start.y, 1e-4f);
    EXPECT_NEAR(end.z, start.z, 1e-6f);
    if (c.expectedTravel >= 0.0f) {
      EXPECT_NEAR(end.x - start.x, c.expectedTravel, 1e-3f);
    } else {
      EXPECT_NEAR(end.x, 2.0f - 0.5f - 0.3f, 0.02f) << "stopped by the wall, touching it";
    }
    if (c.velocity == Vec3(0)) {
      EXPECT_EQ(end, start);
    }
  }
}

TEST(RigidbodyTest, FrozenRotationIsSwitchable) {
  test::TestWorld world(kStep);
  Rigidbody* body = nullptr;
  world.Load("Spin", [&](Scene& s) {
    SceneObject& o = test::MakeBall(s, "ball", Vec3(0, 5, 0));
    body = o.GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
  });
  body->AddTorque(Vec3(0, 1, 0), Rigidbody::ForceMode::Impulse);
  world.Step(5);
  EXPECT_EQ(body->AngularVelocity(), Vec3(0));
  EXPECT_EQ(body->Rotation(), kIdentityQuat);
  body->SetFreezeRotation(false);
  body->AddTorque(Vec3(0, 1, 0), Rigidbody::ForceMode::VelocityChange);
  world.Step(5);
  EXPECT_GT(body->AngularVelocity().y, 0.9f);
  EXPECT_GT(Angle(body->Rotation(), kIdentityQuat), 1.0f);
  body->SetFreezeRotation(true);
  EXPECT_EQ(body->AngularVelocity(), Vec3(0)) << "freezing stops the spin at once";
  const Quat held = body->Rotation();
  world.Step(5);
  EXPECT_LT(Angle(body->Rotation(), held), 1e-3f);
}

// Switching between kinematic and dynamic keeps the pose; a kinematic body holds still, a dynamic one
// falls, and a kinematic one follows its transform again.
TEST(RigidbodyTest, KinematicAndDynamicSwitchAtRunTime) {
  test::TestWorld world(kStep);
  Rigidbody* body = nullptr;
  world.Load("Switch", [&](Scene& s) {
    body = test::MakeBall(s, "ball", Vec3(0, 10, 0)).GetComponent<Rigidbody>();
    body->SetKinematic(true);
  });
  world.Step(20);
  EXPECT_EQ(body->Position(), Vec3(0, 10, 0));
  body->SetKinematic(false);
  world.Step(20);
  EXPECT_NEAR(body->Position().y, 10.0f - 9.81f * kStep * kStep * 20 * 21 / 2, 1e-3f);
  EXPECT_NEAR(body->GetTransform().Position().y, body->Position().y, 1e-6f);
  body->SetKinematic(true);
  const Vec3 held = body->Position();
  world.Step(20);
  EXPECT_EQ(body->Position(), held);
  body->GetTransform().localPosition = Vec3(1, 2, 3);
  world.Step(1);
  EXPECT_EQ(body->Position(), Vec3(1, 2, 3));
}

// A dynamic body below another dynamic one (a ragdoll bone under its runner) shows where it is, even when
// it joined the world before its parent.
TEST(RigidbodyTest, NestedBodiesWriteTheirTransformsParentsFirst) {
  test::TestWorld world(kStep);
  Rigidbody* parent = nullptr;
  Rigidbody* child = nullptr;
  world.Load("Nested", [&](Scene& s) {
    SceneObject& p = s.CreateObject("runner");
    p.GetTransform().localPosition = Vec3(0, 20, 0);
    SceneObject& c = s.CreateObject("bone", &p);
    c.GetTransform().localPosition = Vec3(2, 0, 0);
    child = &c.AddComponent<Rigidbody>();
    c.AddComponent<SphereCollider>(0.2f);
    parent = &p.AddComponent<Rigidbody>();
    p.AddComponent<SphereCollider>(0.5f);
    parent->SetVelocity(Vec3(3, 0, 0));
  });
  for (int i = 0; i < 20; ++i) {
    world.Step(1);
    EXPECT_NEAR(glm::length(child->GetTransform().Position() - child->Position()), 0.0f, 1e-4f)
        << "step " << i;
    EXPECT_NEAR(glm::length(parent->GetTransform().Position() - parent->Position()), 0.0f, 1e-5f);
  }
}

// Records the object's x in every late hook.
class TrackX : public Behaviour {
 public:
  void OnLateUpdate() override { xs.push_back(GetTransform().Position().x); }
  std::vector<float> xs;
};

// At 120 frames per second (2.4 frames per step) an interpolated body is drawn somewhere new every
// frame, between its last two steps; without interpolation it sits still between steps. Both for a
// dynamic body and for a kinematic one moved by MovePosition.
TEST(RigidbodyTest, InterpolationSmoothsDrawingAboveTheStepRate) {
  for (bool kinematic : {false, true}) {
    for (auto mode : {Rigidbody::Interpolation::Interpolate, Rigidbody::Interpolation::None}) {
      const bool smooth = mode == Rigidbody::Interpolation::Interpolate;
      SCOPED_TRACE(std::string(kinematic ? "kinematic, " : "dynamic, ") +
                   (smooth ? "interpolated" : "not interpolated"));
      test::TestWorld world(1.0f / 120.0f);
      Rigidbody* body = nullptr;
      TrackX* track = nullptr;
      world.Load("Smooth", [&](Scene& s) {
        SceneObject& o = test::MakeBall(s, "ball", Vec3(0, 5, 0));
        body = o.GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetKinematic(kinematic);
        body->SetVelocity(Vec3(1, 0, 0));
        body->SetInterpolation(mode);
        track = &o.AddComponent<TrackX>();
        if (kinematic) {
          o.AddComponent<EachStep>(
              [&](EachStep& e) { body->MovePosition(Vec3((e.steps + 1) * kStep, 5, 0)); });
        }
      });
      world.Step(120);
      int repeats = 0;
      for (size_t i = 10; i < track->xs.size(); ++i) {
        if (track->xs[i] == track->xs[i - 1]) ++repeats;
        EXPECT_GE(track->xs[i], track->xs[i - 1]);
      }
      if (smooth) {
        EXPECT_EQ(repeats, 0);
        // Drawn no further than the body is: at most one step behind.
        EXPECT_LE(track->xs.back(), body->Position().x);
        EXPECT_GE(track->xs.back(), body->Position().x - 1.0f * kStep);
      } else {
        EXPECT_GT(repeats, 40);
      }
      // Interpolation never feeds back into the simulation.
      EXPECT_NEAR(body->Position().x,
                  1.0f * static_cast<float>(world.Active().System<PhysicsWorld>().StepCount()) * kStep,
                  1e-4f);
    }
  }
}

}  // namespace
}  // namespace romp
