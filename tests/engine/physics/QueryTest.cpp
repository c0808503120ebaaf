/*
 * Checks what rays, any-hit rays, swept spheres and sphere overlaps find in small scenes of boxes
 * whose tops lie at known heights. Most tests build the same stack, then run a table of cases that
 * vary layer mask, trigger rule and reach, and compare the object's name and distance with values
 * worked out by hand. Others change layers, enabled flags or scenes between two queries to see
 * that the answer follows. The last one throws thousands of random rays at turned boxes and holds
 * the any-hit ray to the closest-hit ray's answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

namespace romp {
namespace {

using TQ = Physics::TriggerQuery;

SceneObject& MakeBox(Scene& s, const std::string& name, const Vec3& position, const Vec3& size, int layer,
                     bool trigger = false) {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().localPosition = position;
  o.SetLayer(layer);
  o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
  return o;
}

// A stack under a ray from y = 10: an IgnoreRaycast slab (top 6.1), a trigger volume (top 4.5), a
// Platform slab (top 2.1) and the floor (top 0).
void BuildStack(Scene& s) {
  // The floor stays on the layer a new object gets, which the cases below reach through the
  // Default mask.
  test::MakeFloor(s);
  // Two metres wide, so its edge is at x = 1; rays and spheres well beyond that go past the slabs
  // down to the floor.
  MakeBox(s, "platform", Vec3(0, 2, 0), Vec3(2, 0.2f, 2), Layers::NameToLayer("Platform"));
  // Spans y 3.5 to 4.5 and shares the Default layer with the floor, so a mask alone cannot tell
  // the two apart; the trigger rule has to.
  MakeBox(s, "zone", Vec3(0, 4, 0), Vec3(2, 1, 2), Layers::Default, true);
  MakeBox(s, "ignored", Vec3(0, 6, 0), Vec3(2, 0.2f, 2), Layers::IgnoreRaycast);
}

// Joins the names in the order of the hits, so comparing the string also checks that RaycastAll
// sorts from near to far.
std::string Names(const std::vector<RaycastHit>& hits) {
  std::string out;
  for (const RaycastHit& h : hits) out += (out.empty() ? "" : " ") + h.Object().name;
  return out;
}

struct RayCase {
  const char* name;
  uint32_t mask;
  TQ triggers;
  float maxDistance;
  const char* closest;  // "" when nothing is hit
  // Height of the face that is hit; not looked at when closest is empty.
  float hitY;
  // What RaycastAll should return, nearest first, as Names writes it.
  const char* all;
};

TEST(QueryTest, RayCastsHonourMasksAndTriggers) {
  const uint32_t notIgnored = ~Layers::Bit(Layers::IgnoreRaycast);
  const uint32_t platform = Layers::GetMask({"Platform"});
  const uint32_t byDefault = Layers::GetMask({"Default"});
  // The rays start at y = 10, so the expected distance is 10 - hitY, such as 3.9 for the ignored
  // slab. A reach of 9.5 ends half a metre above the floor, and 10.01 gets there with a centimetre
  // to spare.
  const std::vector<RayCase> cases = {
      {"everything", Layers::kAll, TQ::Collide, Physics::kInfinity, "ignored", 6.1f,
       "ignored zone platform floor"},
      {"all but IgnoreRaycast", notIgnored, TQ::Collide, Physics::kInfinity, "zone", 4.5f,
       "zone platform floor"},
      {"triggers ignored", notIgnored, TQ::Ignore, Physics::kInfinity, "platform", 2.1f, "platform floor"},
      {"Default only, no triggers", byDefault, TQ::Ignore, Physics::kInfinity, "floor", 0.0f, "floor"},
      {"Platform only", platform, TQ::Collide, Physics::kInfinity, "platform", 2.1f, "platform"},
      {"a layer nobody is on", Layers::GetMask({"Water"}), TQ::Collide, Physics::kInfinity, "", 0, ""},
      {"too short to reach the floor", byDefault, TQ::Ignore, 9.5f, "", 0, ""},
      {"just long enough", byDefault, TQ::Ignore, 10.01f, "floor", 0.0f, "floor"},
  };
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  world.Step(1);
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Off centre but still above the slabs, so the check on point.x sees the ray's own line and
    // not the middle of the object.
    const Vec3 origin(0.3f, 10, -0.2f);
    RaycastHit hit;
    // The direction has length 2 on purpose: reach and hit distance are in metres, not in
    // multiples of it. Otherwise the 9.5 m case would stretch to 19 m and hit the floor.
    const bool found = Physics::Raycast(origin, Vec3(0, -2, 0), hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found ? hit.Object().name : std::string(), c.closest);
    if (found) {
      EXPECT_NEAR(hit.point.y, c.hitY, 1e-3f);
      EXPECT_NEAR(hit.point.x, origin.x, 1e-4f);
      EXPECT_NEAR(hit.distance, 10.0f - c.hitY, 1e-3f);
      // The ray comes from above and meets top faces, so the normal points straight up.
      EXPECT_NEAR(glm::dot(hit.normal, Vec3(0, 1, 0)), 1.0f, 1e-4f);
      // Everything in the stack is static, with no body to report.
      EXPECT_EQ(hit.rigidbody, nullptr);
    }
    EXPECT_EQ(Names(Physics::RaycastAll(origin, Vec3(0, -1, 0), c.maxDistance, c.mask, c.triggers)), c.all);
  }
}

struct AnyCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  TQ triggers;
  // The one answer expected from the closest-hit ray and from both any-hit calls.
  bool hits;
};

// The stack, beside it a kinematic body of two parts with a trigger of its own (a box from x 4.5 to 5.5
// and a ball at x 7, both at y 1; the trigger at x 6, y 3), and behind it a wall of boxes in a row, so
// that a sideways ray meets several candidates.
void BuildAnyScene(Scene& s) {
  BuildStack(s);
  SceneObject& body = s.CreateObject("body");
  body.GetTransform().localPosition = Vec3(6, 1, 0);
  // Kinematic, so gravity does not pull the body away from y = 1 during the step.
  body.AddComponent<Rigidbody>().SetKinematic(true);
  // The offsets put the box at x 4.5 to 5.5 and the ball at 6.5 to 7.5, leaving a gap around x = 6
  // for a ray to slip through.
  body.AddComponent<BoxCollider>(Vec3(1, 1, 1), Vec3(-1, 0, 0));
  body.AddComponent<SphereCollider>(0.5f, Vec3(1, 0, 0));
  SceneObject& sensor = s.CreateObject("sensor", &body);
  // Relative to the body: the trigger is centred at (6, 3, 0) and spans y 2.5 to 3.5.
  sensor.GetTransform().localPosition = Vec3(0, 2, 0);
  sensor.AddComponent<BoxCollider>(Vec3(1, 1, 1)).SetTrigger(true);
  for (int i = 0; i < 5; ++i) {
    // Centres at x -4, -6, -8, -10 and -12, each box 1 m wide, so there is a metre of air between
    // neighbours.
    MakeBox(s, "wall" + std::to_string(i), Vec3(-4.0f - 2.0f * float(i), 1, 0), Vec3(1, 2, 1),
            Layers::NameToLayer("Platform"));
  }
}

// The any-hit ray says yes exactly when the closest-hit ray finds something: same masks, same trigger
// rule, same reach, the same blind spot for the collider it starts in.
TEST(QueryTest, AnyHitRaysAgreeWithClosestRaysOnWhetherTheyHit) {
  const uint32_t notIgnored = ~Layers::Bit(Layers::IgnoreRaycast);
  const uint32_t platform = Layers::GetMask({"Platform"});
  const uint32_t byDefault = Layers::GetMask({"Default"});
  // The reaches are chosen so that one collider decides the answer. From y = 5, 1.0 m ends at 4.0
  // inside the zone and 1.8 m at 3.2 inside the body's trigger, both short of anything solid; 3.6
  // m ends at 1.4, just below the tops of the body's parts at 1.5. A ray that starts in a wall box
  // does not hit that box, but going along the row it meets the next one at x = -5.5. A zero
  // direction or zero reach counts as a miss.
  const std::vector<AnyCase> cases = {
      {"down through the stack", Vec3(0, 10, 0), Vec3(0, -1, 0), Physics::kInfinity, Layers::kAll,
       TQ::Collide, true},
      {"a layer nobody is on", Vec3(0, 10, 0), Vec3(0, -1, 0), Physics::kInfinity, Layers::GetMask({"Water"}),
       TQ::Collide, false},
      {"too short to reach the floor", Vec3(0.3f, 10, 0), Vec3(0, -2, 0), 9.5f, byDefault, TQ::Ignore, false},
      {"just long enough", Vec3(0.3f, 10, 0), Vec3(0, -2, 0), 10.01f, byDefault, TQ::Ignore, true},
      {"only a trigger in reach, triggers ignored", Vec3(0, 5, 0), Vec3(0, -1, 0), 1.0f, Layers::kAll,
       TQ::Ignore, false},
      {"only a trigger in reach, triggers counted", Vec3(0, 5, 0), Vec3(0, -1, 0), 1.0f, Layers::kAll,
       TQ::Collide, true},
      {"a body's trigger, triggers ignored", Vec3(6, 5, 0), Vec3(0, -1, 0), 1.8f, Layers::kAll, TQ::Ignore,
       false},
      {"a body's trigger, triggers counted", Vec3(6, 5, 0), Vec3(0, -1, 0), 1.8f, Layers::kAll, TQ::Collide,
       true},
      {"onto the body's box", Vec3(5, 5, 0), Vec3(0, -1, 0), 3.6f, byDefault, TQ::Ignore, true},
      {"onto the body's ball", Vec3(7, 5, 0), Vec3(0, -1, 0), 3.6f, byDefault, TQ::Ignore, true},
      {"between the body's parts", Vec3(6, 1, 3), Vec3(0, 0, -1), 6.0f, byDefault, TQ::Ignore, false},
      {"along the wall, Platform only", Vec3(20, 1, 0), Vec3(-1, 0, 0), 40.0f, platform, TQ::Ignore, true},
      {"along the row, Default only", Vec3(20, 1.2f, 0), Vec3(-1, 0, 0), 40.0f, byDefault, TQ::Ignore, true},
      {"above everything", Vec3(-20, 8, 0), Vec3(1, 0, 0), 40.0f, Layers::kAll, TQ::Collide, false},
      {"from inside a wall box outwards", Vec3(-4, 1, 0), Vec3(0, 0, 1), 5.0f, platform, TQ::Ignore, false},
      {"from inside a wall box towards the next", Vec3(-4, 1, 0), Vec3(-1, 0, 0), 5.0f, platform, TQ::Ignore,
       true},
      {"away from everything", Vec3(0, 10, 0), Vec3(0, 1, 0), Physics::kInfinity, Layers::kAll, TQ::Collide,
       false},
      {"no direction", Vec3(0, 10, 0), Vec3(0.0f), Physics::kInfinity, Layers::kAll, TQ::Collide, false},
      {"no length", Vec3(0, 10, 0), Vec3(0, -1, 0), 0.0f, Layers::kAll, TQ::Collide, false},
      {"all but IgnoreRaycast, down", Vec3(0, 6.15f, 0), Vec3(0, -1, 0), 1.0f, notIgnored, TQ::Ignore, false},
      {"IgnoreRaycast asked for", Vec3(0, 6.15f, 0), Vec3(0, -1, 0), 1.0f, Layers::kAll, TQ::Ignore, true},
  };
  test::TestWorld world(0.02f);
  world.Load("Any", BuildAnyScene);
  world.Step(1);
  for (const AnyCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers), c.hits);
    EXPECT_EQ(Physics::RaycastAny(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), c.hits);
    // Asks the active scene's world directly as well, since the Physics shorthand searches every
    // live scene.
    EXPECT_EQ(world.Active().System<PhysicsWorld>().RaycastAny(c.origin, c.direction, c.maxDistance, c.mask,
                                                               c.triggers),
              c.hits);
  }
}

// Queries that leave out the trigger argument follow a global switch, while an explicit argument
// overrides it. No step is run first, so the queries must see the freshly loaded scene.
TEST(QueryTest, TheGlobalSwitchDecidesWhenAQueryDoesNotSay) {
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  const uint32_t notIgnored = ~Layers::Bit(Layers::IgnoreRaycast);
  RaycastHit hit;
  // The test starts from the switch being on; the first half depends on it.
  ASSERT_TRUE(Physics::QueriesHitTriggers());
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, Physics::kInfinity, notIgnored));
  EXPECT_EQ(hit.Object().name, "zone");
  // The ray ends at y = 4, inside the zone and well above the platform, so the trigger alone
  // decides between yes here and no once the switch is off.
  EXPECT_TRUE(Physics::RaycastAny(Vec3(0, 5, 0), Vec3(0, -1, 0), 1.0f, notIgnored));
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, Physics::kInfinity, notIgnored));
  EXPECT_EQ(hit.Object().name, "platform");
  EXPECT_FALSE(Physics::RaycastAny(Vec3(0, 5, 0), Vec3(0, -1, 0), 1.0f, notIgnored));
  // The switch is off at this point, yet Collide still finds the zone.
  EXPECT_TRUE(Physics::CheckSphere(Vec3(0, 4, 0), 0.2f, Layers::kAll, TQ::Collide));
  // The switch belongs to no scene and outlives this world, so it is set back for the tests that
  // rely on it being on.
  Physics::SetQueriesHitTriggers(true);
}

struct SphereCase {
  const char* name;
  Vec3 center;
  float radius;
  uint32_t mask;
  TQ triggers;
  bool expected;
};

TEST(QueryTest, SphereChecksHonourMasksAndTriggers) {
  const uint32_t platform = Layers::GetMask({"Platform"});
  const uint32_t byDefault = Layers::GetMask({"Default"});
  // The platform's top is at 2.1. From a centre at 2.3 a radius of 0.25 reaches down to 2.05 and
  // touches, while 0.15 ends at 2.15 and does not. The ground check at x = 3 is clear of the
  // platform, so it has to find the floor.
  const std::vector<SphereCase> cases = {
      {"inside a trigger, triggers ignored", Vec3(0, 4, 0), 0.2f, Layers::kAll, TQ::Ignore, false},
      {"inside a trigger, triggers counted", Vec3(0, 4, 0), 0.2f, Layers::kAll, TQ::Collide, true},
      {"reaching down onto the platform", Vec3(0, 2.3f, 0), 0.25f, platform, TQ::Ignore, true},
      {"just above the platform", Vec3(0, 2.3f, 0), 0.15f, platform, TQ::Ignore, false},
      {"onto the platform, other layer asked", Vec3(0, 2.3f, 0), 0.25f, byDefault, TQ::Ignore, false},
      {"ground check at the feet", Vec3(3, 0.1f, 3), 0.2f, byDefault | platform, TQ::Ignore, true},
      {"in the air", Vec3(5, 3, 5), 1.0f, Layers::kAll, TQ::Collide, false},
  };
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  // Before any step: queries already see the scene.
  for (const SphereCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), c.expected);
    std::vector<Collider*> found;
    // The overlap must be non-empty exactly when the check says yes.
    EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius, found, c.mask, c.triggers) > 0, c.expected);
  }
  std::vector<Collider*> found;
  // Reaches from y -1 to 5: the floor, the platform and the zone are in, while the ignored slab,
  // whose underside is at 5.9, stays out.
  Physics::OverlapSphere(Vec3(0, 2, 0), 3.0f, found, Layers::kAll, TQ::Collide);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->Owner().name);
  // Sorted because the test does not count on any order from OverlapSphere.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"floor", "platform", "zone"}));
}

struct SweepCase {
  const char* name;
  Vec3 origin, direction;
  float radius, maxDistance;
  uint32_t mask;
  TQ triggers;
  const char* first;  // "" when nothing is touched
  float travelled;    // how far the centre goes before touching
};

TEST(QueryTest, SphereCastsStopWhereTheSphereFirstTouches) {
  const uint32_t notIgnored = ~Layers::Bit(Layers::IgnoreRaycast);
  // Straight down the centre stops one radius above the top: 10 - (2.1 + 0.5) = 7.4. At x = 1.3
  // the edge is 0.3 to the side, so the centre stops sqrt(0.25 - 0.09) = 0.4 above it, at 2.5,
  // after 7.5 m. At x = 1.6 the edge is 0.6 away, more than the radius, and the sphere goes on to
  // the floor. The short cast ends at 7.0, before the 7.4 it would need.
  const std::vector<SweepCase> cases = {
      // Straight down from y = 10: the ignored slab's top is at 6.1, so a 0.5 m sphere stops at 6.6.
      {"down, everything", Vec3(0, 10, 0), Vec3(0, -1, 0), 0.5f, 20.0f, Layers::kAll, TQ::Collide, "ignored",
       3.4f},
      {"down, triggers ignored", Vec3(0, 10, 0), Vec3(0, -3, 0), 0.5f, 20.0f, notIgnored, TQ::Ignore,
       "platform", 7.4f},
      // Beside the platform (its edge at x = 1): the sphere's side still catches it.
      {"grazing the platform's edge", Vec3(1.3f, 10, 0), Vec3(0, -1, 0), 0.5f, 20.0f, notIgnored, TQ::Ignore,
       "platform", 7.5f},
      {"clear of the platform's edge", Vec3(1.6f, 10, 0), Vec3(0, -1, 0), 0.5f, 20.0f, notIgnored, TQ::Ignore,
       "floor", 9.5f},
      {"too short", Vec3(0, 10, 0), Vec3(0, -1, 0), 0.5f, 7.0f, notIgnored, TQ::Ignore, "", 0.0f},
      {"sideways over everything", Vec3(-5, 8, 0), Vec3(1, 0, 0), 0.5f, 20.0f, Layers::kAll, TQ::Collide, "",
       0.0f},
  };
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  world.Step(1);
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found =
        Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found ? hit.Object().name : std::string(), c.first);
    if (found) {
      // The tolerance is wider than for rays, which are held to a millimetre.
      EXPECT_NEAR(hit.distance, c.travelled, 0.02f);
      // The touching point lies on the sphere where it stopped.
      const Vec3 centre = c.origin + glm::normalize(c.direction) * hit.distance;
      // The direction is normalised because the distance is in metres; one case passes a direction
      // of length 3.
      EXPECT_NEAR(glm::distance(hit.point, centre), c.radius, 0.02f);
    }
  }
}

// Moving an object to another layer changes what queries and contacts see at once, in the same frame.
TEST(QueryTest, MovingToAnotherLayerTakesEffectAtOnce) {
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  world.Step(2);
  Scene& s = world.Active();
  const uint32_t notIgnored = ~Layers::Bit(Layers::IgnoreRaycast);
  const uint32_t platform = Layers::GetMask({"Platform"});
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, Physics::kInfinity, notIgnored, TQ::Ignore));
  EXPECT_EQ(hit.Object().name, "platform");
  // No step between this and the next query: the change has to reach the physics world by itself.
  s.Find("ignored")->SetLayer(Layers::Default);
  ASSERT_TRUE(
      Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, Physics::kInfinity, notIgnored, TQ::Ignore));
  EXPECT_EQ(hit.Object().name, "ignored");
  // The floor is not on the Platform layer yet; the same sphere finds it right after the change
  // below.
  EXPECT_FALSE(Physics::CheckSphere(Vec3(0, 0.1f, 0), 0.2f, platform, TQ::Ignore));
  s.Find("floor")->SetLayer(Layers::NameToLayer("Platform"));
  EXPECT_TRUE(Physics::CheckSphere(Vec3(0, 0.1f, 0), 0.2f, platform, TQ::Ignore));
}

// Disabled colliders and switched-off objects are invisible to queries; switching back shows them again.
TEST(QueryTest, DisabledCollidersAreNotFound) {
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  Scene& s = world.Active();
  const uint32_t platform = Layers::GetMask({"Platform"});
  // The platform is alone on its layer, so the answer speaks for it and nothing else.
  auto platformHit = [&] { return Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, platform); };
  ASSERT_TRUE(platformHit());
  // First the collider's own switch, then further down the whole object's; each must hide the
  // platform and bring it back without a step.
  s.Find("platform")->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(platformHit());
  s.Find("platform")->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(platformHit());
  s.Find("platform")->SetActive(false);
  EXPECT_FALSE(platformHit());
  s.Find("platform")->SetActive(true);
  EXPECT_TRUE(platformHit());
}

// The shorthands search every live scene: an object kept across loads is found too, and the nearer
// hit wins.
TEST(QueryTest, ShorthandsSearchThePersistentSceneToo) {
  test::TestWorld world(0.02f);
  world.Load("Stack", BuildStack);
  // Created straight in the persistent scene, so it lives in another physics world than the stack.
  // Its top is at 8.1, above everything there.
  SceneObject& kept = world.scenes.PersistentScene().CreateObject("kept");
  kept.GetTransform().localPosition = Vec3(0, 8, 0);
  kept.AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.Object().name, "kept");
  // Hits from both worlds come back as one list sorted by distance. The ignored slab is in it, so
  // the default mask does not leave out the IgnoreRaycast layer.
  EXPECT_EQ(Names(Physics::RaycastAll(Vec3(0, 10, 0), Vec3(0, -1, 0))), "kept ignored zone platform floor");
  world.scenes.Register("Empty", [](Scene&) {});
  world.scenes.LoadScene("Empty");
  // The stack went with its scene; the kept box is still found although the active scene is empty.
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.Object().name, "kept");
  // The top is 1.9 m below the origin, so a reach of 2.0 gets there and 1.5 does not.
  EXPECT_TRUE(Physics::RaycastAny(Vec3(0, 10, 0), Vec3(0, -1, 0), 2.0f));
  EXPECT_FALSE(Physics::RaycastAny(Vec3(0, 10, 0), Vec3(0, -1, 0), 1.5f));
}

// The any-hit ray takes a shortcut through boxes it plainly enters; its answer must stay Bullet's own,
// which the closest-hit ray gives. Rays are thrown at boxes turned every way, big and thin, from
// outside, from inside and grazing their faces and edges.
TEST(QueryTest, AnyHitRaysAgreeWithClosestHitRaysOnBoxes) {
  struct BoxSpec {
    Vec3 position, size, euler;
  };
  // One flat, one turned about y, one about every axis, one only 8 cm thick and one a long thin
  // post.
  const std::vector<BoxSpec> boxes = {
      {Vec3(0, 0, 0), Vec3(8, 1, 8), Vec3(0)},          {Vec3(20, 0, 0), Vec3(4, 2, 6), Vec3(0, 35, 0)},
      {Vec3(0, 0, 20), Vec3(3, 3, 3), Vec3(30, 45, 10)}, {Vec3(20, 0, 20), Vec3(6, 0.08f, 6), Vec3(0, 0, 12)},
      {Vec3(40, 0, 0), Vec3(0.5f, 5, 0.5f), Vec3(80, 0, 0)},
  };
  test::TestWorld world(0.02f);
  world.scenes.Register("Boxes", [&boxes](Scene& s) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      SceneObject& o = MakeBox(s, "box" + std::to_string(i), boxes[i].position, boxes[i].size, Layers::Default);
      // Turned after the collider was added; the step after loading comes before the first ray.
      o.GetTransform().localRotation = Euler(boxes[i].euler.x, boxes[i].euler.y, boxes[i].euler.z);
    }
  });
  world.scenes.LoadScene("Boxes");
  world.Step(1);
  // A fixed seed, so a ray that fails comes up again when the same build is run.
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int hits = 0, misses = 0;
  for (const BoxSpec& box : boxes) {
    const Quat turn = Euler(box.euler.x, box.euler.y, box.euler.z);
    for (int i = 0; i < 4000; ++i) {
      // Origins from well outside to inside the box, often just off a face; rays often skim it.
      const float reach = i % 4 == 0 ? 1.0f : 1.0f + 0.01f * float(i % 7);
      // Size is the full extent, so an origin lies up to about two half-extents from the centre
      // across and four in height. For the first box that is roughly x and z within 8 and y within
      // 2, around a box of 4 and 0.5, so some rays start inside.
      const Vec3 local(unit(rng) * box.size.x * reach, unit(rng) * box.size.y * reach * 2.0f,
                       unit(rng) * box.size.z * reach);
      const Vec3 origin = box.position + turn * local;
      Vec3 direction(unit(rng), unit(rng), unit(rng));
      // Every third ray is aimed at a point near the box instead. The faces lie at 0.5 of the
      // size, so 0.55 lets some targets fall just outside them and the ray may only skim an edge.
      if (i % 3 == 0) direction = box.position + turn * Vec3(unit(rng) * box.size.x * 0.55f,
                                                              unit(rng) * box.size.y * 0.55f,
                                                              unit(rng) * box.size.z * 0.55f) - origin;
      // Too short to give a usable direction; such a ray counts neither as a hit nor as a miss.
      if (glm::length(direction) < 1e-3f) continue;
      // Between 0.05 and 10.05 m, so some rays stop short of a box they point at.
      const float length = 0.05f + 10.0f * (unit(rng) + 1.0f) * 0.5f;
      RaycastHit hit;
      const bool closest = Physics::Raycast(origin, direction, hit, length, Layers::kAll, TQ::Ignore);
      // Stops at the first disagreement and prints the whole ray, so it can be replayed on its
      // own.
      ASSERT_EQ(Physics::RaycastAny(origin, direction, length, Layers::kAll, TQ::Ignore), closest)
          << "ray from " << origin.x << " " << origin.y << " " << origin.z << " along " << direction.x << " "
          << direction.y << " " << direction.z << " for " << length;
      ++(closest ? hits : misses);
    }
  }
  // Both answers came up often enough for the comparison to mean something.
  EXPECT_GT(hits, 4000);
  // Out of at most 5 * 4000 = 20000 rays, more than a fifth must fall on either side.
  EXPECT_GT(misses, 4000);
}

}  // namespace
}  // namespace romp
