// Static colliders on a layer that collides with nothing: queries find them among the rest, nearest
// first, while bodies pass through them and the simulation runs as if they were not there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

namespace romp {
namespace {

using TQ = Physics::TriggerQuery;

constexpr int kSeenOnly = 20;  // a layer nobody else uses

// Sets the layer apart for the test's life, and gives it back.
struct SeenOnlyLayer {
  SeenOnlyLayer() {
    for (int layer = 0; layer < Layers::kCount; ++layer)
      Physics::IgnoreLayerCollision(kSeenOnly, layer, true);
  }
  ~SeenOnlyLayer() {
    for (int layer = 0; layer < Layers::kCount; ++layer)
      Physics::IgnoreLayerCollision(kSeenOnly, layer, false);
  }
};

SceneObject& MakeBox(Scene& s, const std::string& name, const Vec3& position, const Vec3& size, int layer) {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().localPosition = position;
  o.SetLayer(layer);
  o.AddComponent<BoxCollider>(size);
  return o;
}

// A floor (top 0) and a slab (top 2.1) under a ray from y = 10, a seen-only slab above them (top 8.1)
// and one under the floor (top -2.9).
void BuildStack(Scene& s) {
  test::MakeFloor(s);
  MakeBox(s, "slab", Vec3(0, 2, 0), Vec3(2, 0.2f, 2), Layers::Default);
  MakeBox(s, "high", Vec3(0, 8, 0), Vec3(2, 0.2f, 2), kSeenOnly);
  MakeBox(s, "deep", Vec3(0, -3, 0), Vec3(2, 0.2f, 2), kSeenOnly);
}

std::string Names(const std::vector<RaycastHit>& hits) {
  std::string out;
  for (const RaycastHit& h : hits) out += (out.empty() ? "" : " ") + h.Object().name;
  return out;
}

TEST(QueryOnlyTest, QueriesFindThemNearestFirstAmongTheRest) {
  SeenOnlyLayer seenOnly;
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  world.Step(1);
  const uint32_t all = Layers::kAll, rest = ~Layers::Bit(kSeenOnly);
  struct Case {
    const char* name;
    uint32_t mask;
    const char* ray;    // the closest hit of a ray straight down from y = 10
    const char* sweep;  // the same for a 0.5 m sphere
  };
  for (const Case& c : {Case{"every layer: a seen-only slab is nearest", all, "high", "high"},
                        Case{"the rest only", rest, "slab", "slab"},
                        Case{"seen-only only", Layers::Bit(kSeenOnly), "high", "high"}}) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), -kWorldUp, hit, Physics::kInfinity, c.mask, TQ::Ignore));
    EXPECT_EQ(hit.Object().name, c.ray);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 10, 0), 0.5f, -kWorldUp, hit, 20.0f, c.mask, TQ::Ignore));
    EXPECT_EQ(hit.Object().name, c.sweep);
  }
  // Nearer hits in the simulation's world win over seen-only ones further on, and the other way round.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), -kWorldUp, hit, 20.0f, all, TQ::Ignore));
  EXPECT_EQ(hit.Object().name, "slab");
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast(Vec3(0, 5, 0), 0.5f, -kWorldUp, hit, 20.0f, all, TQ::Ignore));
  EXPECT_EQ(hit.Object().name, "slab");
  EXPECT_NEAR(hit.distance, 2.4f, 0.02f);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, -1.5f, 0), -kWorldUp, hit, 20.0f, all, TQ::Ignore));
  EXPECT_EQ(hit.Object().name, "deep");
  EXPECT_EQ(Names(Physics::RaycastAll(Vec3(0, 10, 0), -kWorldUp, 20.0f, all, TQ::Ignore)),
            "high slab floor deep");
  EXPECT_TRUE(Physics::RaycastAny(Vec3(0, 10, 0), -kWorldUp, 5.0f, Layers::Bit(kSeenOnly), TQ::Ignore));
  EXPECT_FALSE(Physics::RaycastAny(Vec3(0, 10, 0), -kWorldUp, 5.0f, rest, TQ::Ignore));
  EXPECT_TRUE(Physics::CheckSphere(Vec3(0, 8.3f, 0), 0.3f, all, TQ::Ignore));
  EXPECT_FALSE(Physics::CheckSphere(Vec3(0, 8.3f, 0), 0.3f, rest, TQ::Ignore));
  std::vector<Collider*> touching;
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 8.3f, 0), 0.3f, touching, all, TQ::Ignore), 1);
  // Moved, it is found where it went; put on another layer, it takes part in the world again.
  SceneObject& high = *world.Active().Find("high");
  high.GetTransform().localPosition = Vec3(0, 9, 0);
  world.Step(1);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), -kWorldUp, hit, 20.0f, all, TQ::Ignore));
  EXPECT_NEAR(hit.point.y, 9.1f, 1e-3f);
  SceneObject& ball = test::MakeBall(world.Active(), "ball", Vec3(0, 10.0f, 0));
  world.Step(60);
  EXPECT_LT(ball.GetComponent<Rigidbody>()->Position().y, 3.0f) << "it fell through the seen-only slab";
  high.SetLayer(Layers::Default);
  EXPECT_GT(world.Active().System<PhysicsWorld>().StaticColliderCount(), 3);
  test::MakeBall(world.Active(), "second", Vec3(0, 10.0f, 0));
  world.Step(60);
  EXPECT_GT(world.Active().Find("second")->GetComponent<Rigidbody>()->Position().y, 9.0f)
      << "back on a layer that collides, it holds a ball up";
}

// One seen-only static leaving for a layer that collides (or going) leaves the others found by every kind
// of query that asks for their layer.
TEST(QueryOnlyTest, TheOthersAreStillFoundWhenOneLeaves) {
  SeenOnlyLayer seenOnly;
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "moved to the default layer");
    test::TestWorld world(0.02f);
    world.Load("Stack", BuildStack);
    world.Step(1);
    SceneObject& high = *world.Active().Find("high");
    if (destroy) {
      Destroy(&high);
    } else {
      high.SetLayer(Layers::Default);
    }
    world.Step(1);
    const uint32_t seen = Layers::Bit(kSeenOnly);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, -1.5f, 0), -kWorldUp, hit, 20.0f, seen, TQ::Ignore));
    EXPECT_EQ(hit.Object().name, "deep");
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, -1.5f, 0), 0.5f, -kWorldUp, hit, 20.0f, seen, TQ::Ignore));
    EXPECT_EQ(hit.Object().name, "deep");
    EXPECT_TRUE(Physics::RaycastAny(Vec3(0, -1.5f, 0), -kWorldUp, 5.0f, seen, TQ::Ignore));
    EXPECT_EQ(Names(Physics::RaycastAll(Vec3(0, 10, 0), -kWorldUp, 20.0f, seen, TQ::Ignore)), "deep");
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0, -2.7f, 0), 0.3f, seen, TQ::Ignore));
  }
}

// A pile of balls on a floor with and without seen-only boxes strewn through it ends bit for bit the
// same: they change nothing in the simulation.
TEST(QueryOnlyTest, TheSimulationRunsAsIfTheyWereNotThere) {
  SeenOnlyLayer seenOnly;
  const auto run = [](bool strewn) {
    test::TestWorld world(1.0f / 60.0f);
    std::vector<Rigidbody*> balls;
    world.Load("Pile", [&](Scene& s) {
      test::MakeFloor(s);
      for (int i = 0; i < 24; ++i) {
        const Vec3 at(0.35f * float(i % 4) - 0.5f, 0.6f + 1.05f * float(i), 0.25f * float(i % 3) - 0.25f);
        if (strewn)
          MakeBox(s, "box" + std::to_string(i), at + Vec3(0.3f, -0.4f, 0.2f), Vec3(0.7f), kSeenOnly);
        balls.push_back(test::MakeBall(s, "ball" + std::to_string(i), at).GetComponent<Rigidbody>());
      }
    });
    world.Step(240);
    std::vector<Vec3> out;
    for (const Rigidbody* b : balls) out.push_back(b->Position());
    return out;
  };
  const std::vector<Vec3> bare = run(false), strewn = run(true);
  ASSERT_EQ(bare.size(), strewn.size());
  for (size_t i = 0; i < bare.size(); ++i) {
    EXPECT_EQ(std::memcmp(&bare[i], &strewn[i], sizeof(Vec3)), 0) << "ball " << i;
  }
}

}  // namespace
}  // namespace romp
