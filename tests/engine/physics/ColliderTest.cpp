/*
 * Builds small scenes, lets them run at a fixed step and compares where bodies end up, what
 * queries hit and which lines are drawn with values worked out by hand. A scene is filled inside
 * the callback given to Load, which also stores raw pointers to the bodies and colliders the
 * checks need; the scene owns those objects, so the pointers are good while the world lives.
 * Table-driven tests make a fresh world per row, so no motion carries over from one row to the
 * next. Heights assume a floor whose top is at y = 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

// Fifty steps make one second, so Step(150) below is three seconds of motion.
constexpr float kStep = 0.02f;

struct RestCase {
  const char* name;
  // Runs after the body is in place, and may also set the object's scale before adding the
  // collider.
  std::function<void(SceneObject&)> addShape;  // on a dynamic body dropped from y = 2
  float restY;                                 // where the object's origin settles
};

// Each shape settles on the floor with its lowest point at y = 0; centres and scale count.
TEST(ColliderTest, ShapesRestWhereTheirSizeSays) {
  // A centred shape rests at half its height: a box 0.4 high settles at 0.2. Raising its centre by
  // 0.2 puts the bottom face level with the origin, hence 0. The capsule's 1.5 includes its round
  // ends, so it stands at 0.75.
  const std::vector<RestCase> cases = {
      {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>(Vec3(1, 0.4f, 1)); }, 0.2f},
      {"box with a centre offset",
       [](SceneObject& o) { o.AddComponent<BoxCollider>(Vec3(1, 0.4f, 1), Vec3(0, 0.2f, 0)); }, 0.0f},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>(0.3f); }, 0.3f},
      {"capsule on its end", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(0.25f, 1.5f); }, 0.75f},
      {"capsule lying along x",
       [](SceneObject& o) {
         // Lying down, the capsule's lowest point is one radius below its axis, so its length does
         // not matter.
         o.AddComponent<CapsuleCollider>(0.25f, 1.5f, Vec3(0), CapsuleCollider::Direction::X);
       },
       0.25f},
      {"cylinder", [](SceneObject& o) { o.AddComponent<CylinderCollider>(0.5f, 0.6f); }, 0.3f},
      {"hexagonal tile",
       [](SceneObject& o) { o.AddComponent<ConvexHullCollider>(ConvexHullCollider::Prism(6, 1.0f, 0.3f)); },
       0.15f},
      {"scaled box",
       [](SceneObject& o) {
         // The height becomes 0.2 * 3 = 0.6, half of which is the expected 0.3.
         o.GetTransform().localScale = Vec3(2, 3, 2);
         o.AddComponent<BoxCollider>(Vec3(0.5f, 0.2f, 0.5f));
       },
       0.3f},
      {"scaled sphere uses its largest axis",
       [](SceneObject& o) {
         // The z scale of 2 sets the radius to 0.4; following the vertical scale instead would
         // give 0.1.
         o.GetTransform().localScale = Vec3(1, 0.5f, 2);
         o.AddComponent<SphereCollider>(0.2f);
       },
       0.4f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world(kStep);
    Rigidbody* body = nullptr;
    world.Load("Rest", [&](Scene& s) {
      test::MakeFloor(s);
      SceneObject& o = s.CreateObject("thing");
      o.GetTransform().localPosition = Vec3(0, 2, 0);
      body = &o.AddComponent<Rigidbody>();
      // Without this a tall shape could tip over and rest at a height other than the one in the
      // table.
      body->SetFreezeRotation(true);
      c.addShape(o);
    });
    // The 2 m fall takes about 0.64 s at most, which leaves over two seconds to settle.
    world.Step(150);
    EXPECT_NEAR(body->GetTransform().Position().y, c.restY, 0.015f);
    EXPECT_TRUE(body->IsSleeping() || glm::length(body->Velocity()) < 0.05f);
  }
}

// Size, centre and scale changed at run time reshape the collider at once (queries) or at the next step.
TEST(ColliderTest, SizeAndScaleChangesTakeEffect) {
  test::TestWorld world(kStep);
  BoxCollider* ledge = nullptr;
  Rigidbody* ball = nullptr;
  SceneObject* grower = nullptr;
  world.Load("Sizes", [&](Scene& s) {
    SceneObject& o = s.CreateObject("ledge");
    o.GetTransform().localPosition = Vec3(0, -0.5f, 0);
    // The top face is at y = 0 and spans x from -2 to 2, so the ball at x = 1.5 starts above it.
    ledge = &o.AddComponent<BoxCollider>(Vec3(4, 1, 4));
    ball = test::MakeBall(s, "ball", Vec3(1.5f, 0.6f, 0)).GetComponent<Rigidbody>();
    grower = &s.CreateObject("grower");
    grower->GetTransform().localPosition = Vec3(10, 5, 0);
    // The collider is added while the scale is still zero, so a shape without any size has to be
    // accepted.
    grower->GetTransform().localScale = Vec3(0);
    grower->AddComponent<Rigidbody>().SetKinematic(true);
    grower->AddComponent<SphereCollider>(1.0f);
  });
  world.Step(30);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.01f) << "resting on the ledge";
  // Just below the top face, in a corner well away from the ball, so a hit can come from the ledge
  // alone. It is inside the 4 by 4 ledge but outside the 2 by 2 one.
  const Vec3 nearEdge(-1.5f, -0.1f, 1.5f);
  EXPECT_TRUE(Physics::CheckSphere(nearEdge, 0.02f));
  ledge->SetSize(Vec3(2, 1, 2));
  // No step has run since SetSize, so the query itself must see the new size.
  EXPECT_FALSE(Physics::CheckSphere(nearEdge, 0.02f));
  world.Step(40);
  EXPECT_LT(ball->Position().y, -1.0f) << "the ledge shrank from under it";

  // A kinematic object growing from nothing (scale 0 to 1) is found once it is big enough.
  const Vec3 probe(10.8f, 5, 0);
  EXPECT_FALSE(Physics::CheckSphere(probe, 0.05f));
  // The probe is 0.8 from the centre. At half scale the radii reach 0.5 + 0.05 = 0.55, which falls
  // short; at full scale 1.05 is enough.
  grower->GetTransform().localScale = Vec3(0.5f);
  world.Step(1);
  EXPECT_FALSE(Physics::CheckSphere(probe, 0.05f));
  grower->GetTransform().localScale = Vec3(1.0f);
  world.Step(1);
  EXPECT_TRUE(Physics::CheckSphere(probe, 0.05f));
  // The sphere moves to x = 13, which leaves the old probe 2.2 from its centre. Unlike the scale
  // changes above, this one is queried without a step.
  grower->GetComponent<Collider>()->SetCenter(Vec3(3, 0, 0));
  EXPECT_FALSE(Physics::CheckSphere(probe, 0.05f));
  EXPECT_TRUE(Physics::CheckSphere(Vec3(13, 5, 0), 0.05f));
}

// A body with two colliders reports and is hit per collider.
TEST(ColliderTest, ABodyWithSeveralCollidersTellsThemApart) {
  ReportLog log;
  test::TestWorld world(kStep);
  BoxCollider* box = nullptr;
  SphereCollider* sphere = nullptr;
  Collider* floorCollider = nullptr;
  world.Load("Compound", [&](Scene& s) {
    floorCollider = test::MakeFloor(s).GetComponent<Collider>();
    SceneObject& o = s.CreateObject("dumbbell");
    o.GetTransform().localPosition = Vec3(0, 1, 0);
    // The origin at x = 0 is outside the box's footprint (-1.5 to -0.5), so the body has to be
    // kept from tipping towards the sphere.
    o.AddComponent<Rigidbody>().SetFreezeRotation(true);
    // The box bottoms out with the origin at y = 0.5. The sphere's centre is then at 1.5 and its
    // underside 1 m above the floor.
    box = &o.AddComponent<BoxCollider>(Vec3(1, 1, 1), Vec3(-1, 0, 0));
    sphere = &o.AddComponent<SphereCollider>(0.5f, Vec3(1, 1, 0));
  });
  world.Step(60);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(-1, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f) << "the box rests on the floor, its top at 1";
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NE(hit.rigidbody, nullptr);
  std::vector<Collider*> found;
  // This sphere lies wholly inside the box and ends 0.3 above the floor, so neither the floor nor
  // the other collider may appear.
  Physics::OverlapSphere(Vec3(-1, 0.5f, 0), 0.2f, found);
  EXPECT_EQ(found, std::vector<Collider*>{box});
  // Only the box touches the floor.
  EXPECT_EQ(world.Active().System<PhysicsWorld>().TouchingPairCount(), 1);
}

struct FrictionCase {
  const char* name;
  // Null leaves the collider without a material.
  std::shared_ptr<PhysicsMaterial> floor;
  std::shared_ptr<PhysicsMaterial> block;
  float mu;  // the friction the block should meet
};

// Makes a new material per call, with one mode governing both friction and bounce.
std::shared_ptr<PhysicsMaterial> Surface(float friction, PhysicsMaterial::Combine mode, float bounce = 0.0f) {
  auto m = std::make_shared<PhysicsMaterial>();
  m->friction = friction;
  m->frictionCombine = mode;
  m->bounciness = bounce;
  m->bounceCombine = mode;
  return m;
}

// A block slid across the floor stops after v² / (2 μ g): μ follows the two materials' combine rule, and
// no material means the default friction.
TEST(ColliderTest, FrictionCombinesByTheMaterialsModes) {
  using C = PhysicsMaterial::Combine;
  // Where the modes differ, the expected values show which one decides: averaging 0.2 and 0.6
  // would give 0.4, but Minimum gives 0.2. A missing material takes part as the default one, so
  // 0.2 against 0.6 averages to 0.4.
  const std::vector<FrictionCase> cases = {
      {"no materials", nullptr, nullptr, PhysicsMaterial::Default().friction},
      {"average", Surface(0.2f, C::Average), Surface(0.6f, C::Average), 0.4f},
      {"minimum wins over average", Surface(0.2f, C::Average), Surface(0.6f, C::Minimum), 0.2f},
      {"multiply", Surface(0.5f, C::Multiply), Surface(0.8f, C::Multiply), 0.4f},
      {"maximum wins over all", Surface(0.1f, C::Multiply), Surface(0.7f, C::Maximum), 0.7f},
      {"material against no material", nullptr, Surface(0.2f, C::Average), 0.5f * (0.2f + 0.6f)},
      {"slippery", nullptr, Surface(0.0f, C::Multiply), 0.0f},
  };
  for (const FrictionCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world(kStep);
    Rigidbody* block = nullptr;
    world.Load("Slide", [&](Scene& s) {
      SceneObject& f = s.CreateObject("floor");
      f.GetTransform().localPosition = Vec3(0, -0.5f, 0);
      // The floor runs from x = -30 to 30. The frictionless block covers 4 m/s * 3 s = 12 m from x
      // = -20, so it is still on it at the end.
      f.AddComponent<BoxCollider>(Vec3(60, 1, 10)).SetMaterial(c.floor);
      SceneObject& b = s.CreateObject("block");
      b.GetTransform().localPosition = Vec3(-20, 0.25f, 0);
      block = &b.AddComponent<Rigidbody>();
      block->SetFreezeRotation(true);
      block->SetAngularDrag(0.0f);
      b.AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f)).SetMaterial(c.block);
    });
    // Lets the block settle into contact first, so that friction acts from the moment it is
    // pushed.
    world.Step(5);
    const float v0 = 4.0f;
    block->SetVelocity(Vec3(v0, 0, 0));
    const float x0 = block->Position().x;
    // The longest slide, at a friction of 0.2, takes 4 / (0.2 * 9.81), or about 2 s, so it is over
    // within these 3 s.
    world.Step(150);
    // With no friction the stopping distance would divide by zero, so the speed is checked
    // instead.
    if (c.mu == 0.0f) {
      EXPECT_NEAR(block->Velocity().x, v0, 1e-3f);
    } else {
      const float travelled = block->Position().x - x0;
      // The tolerance is 8 % of the expected distance: for 0.4 that is 2.04 m, give or take 0.16
      // m.
      EXPECT_NEAR(travelled, v0 * v0 / (2 * c.mu * 9.81f), 0.08f * v0 * v0 / (2 * c.mu * 9.81f));
      EXPECT_NEAR(block->Velocity().x, 0.0f, 1e-3f);
    }
  }
}

// Bounciness combines the same way: the bouncier of the two wins under Maximum, the deader under Minimum.
TEST(ColliderTest, BouncinessCombines) {
  using C = PhysicsMaterial::Combine;
  for (bool bouncy : {true, false}) {
    SCOPED_TRACE(bouncy ? "bouncy" : "dead");
    test::TestWorld world(kStep);
    Rigidbody* ball = nullptr;
    world.Load("Bounce", [&](Scene& s) {
      test::MakeFloor(s).GetComponent<Collider>()->SetMaterial(Surface(0.5f, C::Average, 0.8f));
      SceneObject& b = test::MakeBall(s, "ball", Vec3(0, 3, 0));
      b.GetComponent<Collider>()->SetMaterial(bouncy ? Surface(0.5f, C::Maximum, 1.0f)
                                                     : Surface(0.5f, C::Minimum, 0.0f));
      ball = b.GetComponent<Rigidbody>();
    });
    float peakAfterLanding = 0.0f;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
      world.Step(1);
      // Stays true once set, so heights from the initial drop do not count as a rebound. The ball
      // rests at 0.5, and 0.6 allows for coming close to it.
      landed = landed || ball->Position().y < 0.6f;
      if (landed) peakAfterLanding = std::max(peakAfterLanding, ball->Position().y);
    }
    ASSERT_TRUE(landed);
    if (bouncy) {
      // The ball drops 2.5 m to its resting height and must regain more than 60 % of that, which
      // puts its centre above 2.0.
      EXPECT_GT(peakAfterLanding, 0.5f + 0.6f * 2.5f);
    } else {
      EXPECT_LT(peakAfterLanding, 0.6f);
    }
  }
}

// The debug view outlines a box with its twelve edges at its corners, coloured by its kind.
TEST(ColliderTest, DebugLinesOutlineEveryCollider) {
  test::TestWorld world(kStep);
  world.Load("Debug", [&](Scene& s) {
    SceneObject& o = s.CreateObject("box");
    o.GetTransform().localPosition = Vec3(1, 2, 3);
    o.AddComponent<BoxCollider>(Vec3(2, 4, 6));
  });
  std::vector<DebugLine> lines;
  world.Active().System<PhysicsWorld>().CollectDebugLines(lines);
  ASSERT_EQ(lines.size(), 12u);
  for (const DebugLine& l : lines) {
    for (const Vec3& p : {l.from, l.to}) {
      // Each end must lie half the box's size from its centre on all three axes, which holds only
      // at a corner.
      EXPECT_NEAR(std::fabs(p.x - 1), 1.0f, 1e-4f);
      EXPECT_NEAR(std::fabs(p.y - 2), 2.0f, 1e-4f);
      EXPECT_NEAR(std::fabs(p.z - 3), 3.0f, 1e-4f);
    }
    // The shortest edge is 2 long, so this rules out lines that start and end at the same corner.
    EXPECT_GT(glm::length(l.to - l.from), 1.9f);
  }
  // Adding a trigger sphere and a body adds their outlines in other colours.
  SceneObject& t = world.Active().CreateObject("zone");
  t.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
  test::MakeBall(world.Active(), "ball", Vec3(5, 5, 5));
  // No step runs after the two objects are added; they must show up in the next collection
  // regardless.
  lines.clear();
  world.Active().System<PhysicsWorld>().CollectDebugLines(lines);
  EXPECT_GT(lines.size(), 12u + 6u);
  std::vector<Vec4> colours;
  for (const DebugLine& l : lines) {
    if (std::find(colours.begin(), colours.end(), l.color) == colours.end()) colours.push_back(l.color);
  }
  // One colour each for the plain box, the trigger and the ball with its body.
  EXPECT_EQ(colours.size(), 3u);
}

}  // namespace
}  // namespace romp
