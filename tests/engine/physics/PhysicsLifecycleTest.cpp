/*
 * Runs small scenes for a fixed number of steps and compares where bodies and colliders end up
 * with heights and speeds worked out by hand. The tests change ownership halfway: an object is
 * kept across a load, a scene full of contacts is unloaded, a body is added to a collider and
 * destroyed again, and a parent of a static collider is moved. World counters and raycasts then
 * show whether the physics world followed. The parameterised part runs one three-level chain of
 * objects through a table of changes, with a fresh world for each entry.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

// Seconds per step, so 50 steps make one simulated second.
constexpr float kStep = 0.02f;

// A body kept across loads moves into the persistent scene's world and keeps simulating there.
TEST(PhysicsLifecycleTest, BodiesFollowTheirObjectIntoAnotherScene) {
  test::TestWorld world(kStep);
  Rigidbody* ball = nullptr;
  world.Load("First",
             [&](Scene& s) { ball = test::MakeBall(s, "ball", Vec3(0, 50, 0)).GetComponent<Rigidbody>(); });
  // Ten steps give the ball a speed of its own, so a move that reset it would show below.
  world.Step(10);
  const Vec3 v = ball->Velocity();
  DontDestroyOnLoad(ball->Owner());
  PhysicsWorld* kept = world.scenes.PersistentScene().FindSystem<PhysicsWorld>();
  ASSERT_NE(kept, nullptr);
  // Checked without a step in between: the body has changed worlds by the time DontDestroyOnLoad
  // returns.
  EXPECT_EQ(ball->World(), kept);
  EXPECT_EQ(kept->BodyCount(), 1);
  EXPECT_EQ(world.Active().System<PhysicsWorld>().BodyCount(), 0);
  EXPECT_NEAR(glm::length(ball->Velocity() - v), 0.0f, 1e-6f) << "it keeps its motion";
  world.scenes.Register("Second", [](Scene& s) { test::MakeFloor(s); });
  world.scenes.LoadScene("Second");
  world.Step(10);
  // Ten steps before the load and ten after: -9.81 * 20 * 0.02 = -3.924 m/s. Had the move or the
  // load reset the speed, it would be half that. The ball has fallen under a metre from y = 50, so
  // the new floor plays no part.
  EXPECT_NEAR(ball->Velocity().y, -9.81f * 20 * kStep, 1e-3f);
}

// Unloading a scene full of touching bodies, triggers and joints tears everything down cleanly.
TEST(PhysicsLifecycleTest, UnloadingASceneWithLiveContacts) {
  // Declared before the world so that it is destroyed after it: the recorders keep a reference to
  // it and may still write while the world goes down.
  ReportLog log;
  test::TestWorld world(kStep);
  world.Load("Busy", [&](Scene& s) {
    test::MakeFloor(s).AddComponent<ReportRecorder>(log);
    SceneObject& zone = s.CreateObject("zone");
    // Centred on the origin, it spans y -1 to 1 and so overlaps both the floor's top and the
    // lowest balls.
    zone.AddComponent<BoxCollider>(Vec3(4, 2, 4)).SetTrigger(true);
    zone.AddComponent<ReportRecorder>(log);
    for (int i = 0; i < 10; ++i) {
      // Three columns at x -1, 0 and 1, each ball starting 1.1 m higher than the one before, so
      // they pile up and touch.
      test::MakeBall(s, "ball" + std::to_string(i), Vec3(static_cast<float>(i % 3) - 1, 0.6f + 1.1f * i, 0))
          .AddComponent<ReportRecorder>(log);
    }
  });
  world.Step(100);
  // Makes sure the unload really happens with contacts alive; without them the test would prove
  // little.
  ASSERT_GT(world.Active().System<PhysicsWorld>().TouchingPairCount(), 10);
  world.scenes.Register("Empty", [](Scene&) {});
  world.scenes.LoadScene("Empty");
  world.Step(5);
  // FindSystem returns a pointer and so can answer that the empty scene has no physics world.
  EXPECT_EQ(world.Active().FindSystem<PhysicsWorld>(), nullptr);
}

// A collider without a body is static, also when the body is added after it or removed later.
TEST(PhysicsLifecycleTest, CollidersJoinAndLeaveTheirBody) {
  test::TestWorld world(kStep);
  SceneObject* crate = nullptr;
  world.Load("Crate", [&](Scene& s) {
    test::MakeFloor(s);
    crate = &s.CreateObject("crate");
    crate->GetTransform().localPosition = Vec3(0, 3, 0);
    crate->AddComponent<BoxCollider>(Vec3(1, 1, 1));
  });
  world.Step(20);
  // Exact equality is meant: a static collider is not simulated, while 20 steps of free fall would
  // have cost about 0.8 m.
  EXPECT_EQ(crate->GetTransform().Position().y, 3.0f) << "static";
  Rigidbody& body = crate->AddComponent<Rigidbody>();
  // Counted before any step, so adding the body has to take the collider out of the statics at
  // once.
  EXPECT_EQ(world.Active().System<PhysicsWorld>().StaticColliderCount(), 1) << "only the floor is static now";
  world.Step(100);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.01f) << "fell onto the floor";
  // The reference must not be used from here on; the crate and its collider stay.
  Destroy(&body);
  world.Step(1);
  EXPECT_EQ(world.Active().System<PhysicsWorld>().StaticColliderCount(), 2);
  Rigidbody* ball = test::MakeBall(world.Active(), "ball", Vec3(0, 3, 0)).GetComponent<Rigidbody>();
  world.Step(100);
  // The crate's top is at 1.0, plus the ball's radius of 0.5. A missing crate would let the ball
  // down to 0.5.
  EXPECT_NEAR(ball->Position().y, 1.5f, 0.02f) << "landed on the crate, static again";
}

// A static collider moved by its transform (an animated floor tile) takes the body on it along, even a
// body that has fallen asleep on it.
TEST(PhysicsLifecycleTest, StaticCollidersFollowTheirTransform) {
  test::TestWorld world(kStep);
  SceneObject* tile = nullptr;
  Rigidbody* ball = nullptr;
  world.Load("Tile", [&](Scene& s) {
    SceneObject& group = s.CreateObject("tiles");
    tile = &s.CreateObject("tile", &group);
    tile->GetTransform().localPosition = Vec3(0, -0.25f, 0);
    tile->AddComponent<BoxCollider>(Vec3(2, 0.5f, 2));
    ball = test::MakeBall(s, "ball", Vec3(0, 0.6f, 0)).GetComponent<Rigidbody>();
  });
  world.Step(200);
  // Without this the test could pass with a body that was still awake and never needed waking.
  ASSERT_TRUE(ball->IsSleeping());
  // The parent moves, not the tile: the tile's centre goes to -2.25 and its top to -2, so the ball
  // should rest at -1.5.
  tile->GetTransform().Parent()->localPosition = Vec3(0, -2, 0);
  world.Step(100);
  EXPECT_NEAR(ball->Position().y, -1.5f, 0.02f);
}

// A static collider is kept where it was while nothing above it moves; any change on the way up to the
// root, or a move to another parent, puts it where its transform now says by the next step.
struct StaticMove {
  // Becomes part of the test's name, so it must be unique and free of spaces.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(SceneObject& top, SceneObject& middle, SceneObject& tile, SceneObject& elsewhere);
  float x;    // where the tile now lies across
  float top;  // and the height of its top face
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StaticMove; failures then show the name instead of raw bytes.
void PrintTo(const StaticMove& m, std::ostream* os) {
  *os << m.name;
}

class StaticChain : public ::testing::TestWithParam<StaticMove> {};

TEST_P(StaticChain, AStaticColliderFollowsAChangeAnywhereAboveIt) {
  test::TestWorld world(kStep);
  SceneObject *top = nullptr, *middle = nullptr, *tile = nullptr, *elsewhere = nullptr;
  world.Load("Chain", [&](Scene& s) {
    top = &s.CreateObject("top");
    middle = &s.CreateObject("middle", top);
    tile = &s.CreateObject("tile", middle);
    tile->AddComponent<BoxCollider>(Vec3(2, 0.5f, 2));
    elsewhere = &s.CreateObject("elsewhere");
    elsewhere->GetTransform().localPosition = Vec3(6, 0, 0);
  });
  // Lets the world take in the collider at its first place, so that the change has an older
  // position to replace.
  world.Step(3);
  GetParam().change(*top, *middle, *tile, *elsewhere);
  // One step is all the collider gets to catch up.
  world.Step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(GetParam().x, 20, 0), -kWorldUp, hit, 40.0f));
  EXPECT_NEAR(hit.point.y, GetParam().top, 1e-4f);
  // The tile lies at x 0 or 6, so the other column must be empty. For the new parent case that is
  // the place it left.
  const float away = GetParam().x == 0.0f ? 6.0f : 0.0f;
  EXPECT_FALSE(Physics::Raycast(Vec3(away, 20, 0), -kWorldUp, 40.0f)) << "nothing left where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StaticChain,
    ::testing::Values(StaticMove{"nothing", [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) {},
                                 0.0f, 0.25f},
                      StaticMove{"tile_moved",
                                 [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
                                   t.GetTransform().localPosition = Vec3(0, 1, 0);
                                 },
                                 0.0f, 1.25f},
                      StaticMove{"middle_moved",
                                 [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) {
                                   m.GetTransform().localPosition = Vec3(0, 3, 0);
                                 },
                                 0.0f, 3.25f},
                      StaticMove{"top_moved",
                                 [](SceneObject& t, SceneObject&, SceneObject&, SceneObject&) {
                                   t.GetTransform().localPosition = Vec3(0, -2, 0);
                                 },
                                 0.0f, -1.75f},
                      StaticMove{"top_turned_on_its_side",
                                 [](SceneObject& t, SceneObject&, SceneObject&, SceneObject&) {
                                   // The 2 m side now stands upright, so the top is half of it
                                   // above the centre: 1.0.
                                   t.GetTransform().localRotation = AngleAxis(90.0f, kWorldForward);
                                 },
                                 0.0f, 1.0f},
                      StaticMove{"middle_scaled",
                                 [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) {
                                   // Thickness 0.5 * 4 = 2, top at 1.0: the shape has to change
                                   // size, not just place.
                                   m.GetTransform().localScale = Vec3(1, 4, 1);
                                 },
                                 0.0f, 1.0f},
                      StaticMove{"tile_moved_to_another_parent",
                                 [](SceneObject&, SceneObject&, SceneObject& t, SceneObject& e) {
                                   // With false the local position is kept, so the tile lands on
                                   // its new parent at x = 6 instead of staying put.
                                   t.GetTransform().SetParent(&e.GetTransform(), false);
                                 },
                                 6.0f, 0.25f}),
    [](const ::testing::TestParamInfo<StaticMove>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace romp
