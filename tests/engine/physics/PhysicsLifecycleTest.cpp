#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

constexpr float kStep = 0.02f;

// A body kept across loads moves into the persistent scene's world and keeps simulating there.
TEST(PhysicsLifecycleTest, BodiesFollowTheirObjectIntoAnotherScene) {
  test::TestWorld world(kStep);
  Rigidbody* ball = nullptr;
  world.Load("First",
             [&](Scene& s) { ball = test::MakeBall(s, "ball", Vec3(0, 50, 0)).GetComponent<Rigidbody>(); });
  world.Step(10);
  const Vec3 v = ball->Velocity();
  DontDestroyOnLoad(ball->Owner());
  PhysicsWorld* kept = world.scenes.PersistentScene().FindSystem<PhysicsWorld>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(ball->World(), kept);
  EXPECT_EQ(kept->BodyCount(), 1);
  EXPECT_EQ(world.Active().System<PhysicsWorld>().BodyCount(), 0);
  EXPECT_NEAR(glm::length(ball->Velocity() - v), 0.0f, 1e-6f) << "it keeps its motion";
  world.scenes.Register("Second", [](Scene& s) { test::MakeFloor(s); });
  world.scenes.LoadScene("Second");
  world.Step(10);
  EXPECT_NEAR(ball->Velocity().y, -9.81f * 20 * kStep, 1e-3f);
}

// Unloading a scene full of touching bodies, triggers and joints tears everything down cleanly.
TEST(PhysicsLifecycleTest, UnloadingASceneWithLiveContacts) {
  ReportLog log;
  test::TestWorld world(kStep);
  world.Load("Busy", [&](Scene& s) {
    test::MakeFloor(s).AddComponent<ReportRecorder>(log);
    SceneObject& zone = s.CreateObject("zone");
    zone.AddComponent<BoxCollider>(Vec3(4, 2, 4)).SetTrigger(true);
    zone.AddComponent<ReportRecorder>(log);
    for (int i = 0; i < 10; ++i) {
      test::MakeBall(s, "ball" + std::to_string(i), Vec3(static_cast<float>(i % 3) - 1, 0.6f + 1.1f * i, 0))
          .AddComponent<ReportRecorder>(log);
    }
  });
  world.Step(100);
  ASSERT_GT(world.Active().System<PhysicsWorld>().TouchingPairCount(), 10);
  world.scenes.Register("Empty", [](Scene&) {});
  world.scenes.LoadScene("Empty");
  world.Step(5);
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
  EXPECT_EQ(crate->GetTransform().Position().y, 3.0f) << "static";
  Rigidbody& body = crate->AddComponent<Rigidbody>();
  EXPECT_EQ(world.Active().System<PhysicsWorld>().StaticColliderCount(), 1) << "only the floor is static now";
  world.Step(100);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.01f) << "fell onto the floor";
  Destroy(&body);
  world.Step(1);
  EXPECT_EQ(world.Active().System<PhysicsWorld>().StaticColliderCount(), 2);
  Rigidbody* ball = test::MakeBall(world.Active(), "ball", Vec3(0, 3, 0)).GetComponent<Rigidbody>();
  world.Step(100);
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
  ASSERT_TRUE(ball->IsSleeping());
  tile->GetTransform().Parent()->localPosition = Vec3(0, -2, 0);
  world.Step(100);
  EXPECT_NEAR(ball->Position().y, -1.5f, 0.02f);
}

}  // namespace
}  // namespace romp
