#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"

namespace romp {
namespace {

using TQ = Physics::TriggerQuery;

// Every collider Bullet's own contact test finds touching a sphere: the answers our queries must give.
std::vector<Collider*> BulletContactTest(PhysicsWorld& world, const Vec3& center, float radius) {
  struct Found : btCollisionWorld::ContactResultCallback {
    btCollisionObject* probe = nullptr;
    std::vector<Collider*> colliders;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0.0f) return 0;
      const bool probeFirst = w0->getCollisionObject() == probe;
      Collider* c = ContactTracker::Resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            probeFirst ? i1 : i0);
      if (c && std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
      return 0;
    }
  };
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
  Found found;
  found.probe = &probe;
  world.Bullet().contactTest(&probe, found);
  return found.colliders;
}

// One collider of every kind, turned off the axes, and a body made of two boxes.
void BuildShapes(Scene& s) {
  auto place = [&](const char* name, const Vec3& at, const Vec3& euler) -> SceneObject& {
    SceneObject& o = s.CreateObject(name);
    o.GetTransform().localPosition = at;
    o.GetTransform().localRotation = Euler(euler);
    return o;
  };
  place("box", Vec3(0, 0, 0), Vec3(20, 30, 10)).AddComponent<BoxCollider>(Vec3(1.0f, 0.6f, 0.8f));
  place("thin", Vec3(3, 0, 0), Vec3(0, 45, 0)).AddComponent<BoxCollider>(Vec3(1.2f, 0.05f, 1.2f));
  place("ball", Vec3(6, 0, 0), Vec3(0)).AddComponent<SphereCollider>(0.45f);
  place("capsule", Vec3(0, 0, 3), Vec3(30, 0, 15))
      .AddComponent<CapsuleCollider>(0.3f, 1.4f, Vec3(0, 0.1f, 0), CapsuleCollider::Direction::Z);
  place("cylinder", Vec3(3, 0, 3), Vec3(0, 0, 25)).AddComponent<CylinderCollider>(0.4f, 1.0f);
  place("hull", Vec3(6, 0, 3), Vec3(10, 20, 0)).AddComponent<ConvexHullCollider>();
  SceneObject& pair = place("pair", Vec3(0, 0, 6), Vec3(0, 40, 0));
  pair.AddComponent<Rigidbody>().SetKinematic(true);
  pair.AddComponent<BoxCollider>(Vec3(0.5f), Vec3(-0.5f, 0, 0));
  pair.AddComponent<BoxCollider>(Vec3(0.5f), Vec3(0.5f, 0, 0));
}

// Sphere checks and overlap queries find what Bullet's contact test finds, for every shape, all around
// it. Where a surface passes within a millimetre of the sphere's the two may round differently: there
// a query must find what Bullet finds with the sphere a millimetre smaller, and nothing Bullet would not
// find with it a millimetre larger.
TEST(OverlapTest, SphereQueriesAgreeWithBulletsContactTest) {
  test::TestWorld world(0.02f);
  world.Load("Shapes", BuildShapes);
  PhysicsWorld& physics = world.Active().System<PhysicsWorld>();
  const std::vector<Vec3> centres = {Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(6, 0, 0), Vec3(0, 0, 3),
                                     Vec3(3, 0, 3), Vec3(6, 0, 3), Vec3(0, 0, 6)};
  int hits = 0, misses = 0;
  for (const Vec3& centre : centres) {
    for (int i = -6; i <= 6; ++i) {
      for (int j = -6; j <= 6; ++j) {
        for (int k = -6; k <= 6; ++k) {
          const Vec3 p = centre + Vec3(0.137f * i, 0.129f * j, 0.141f * k);
          for (const float radius : {0.05f, 0.2f}) {
            std::vector<Collider*> surely = BulletContactTest(physics, p, radius - 1e-3f);
            std::vector<Collider*> perhaps = BulletContactTest(physics, p, radius + 1e-3f);
            std::vector<Collider*> found;
            physics.OverlapSphere(p, radius, found, Layers::kAll, TQ::Collide);
            std::sort(surely.begin(), surely.end());
            std::sort(perhaps.begin(), perhaps.end());
            std::sort(found.begin(), found.end());
            SCOPED_TRACE(testing::Message()
                         << "sphere of " << radius << " at " << p.x << ", " << p.y << ", " << p.z);
            ASSERT_TRUE(std::includes(found.begin(), found.end(), surely.begin(), surely.end()));
            ASSERT_TRUE(std::includes(perhaps.begin(), perhaps.end(), found.begin(), found.end()));
            const bool hit = physics.CheckSphere(p, radius, Layers::kAll, TQ::Collide);
            ASSERT_EQ(hit, !found.empty());
            (hit ? hits : misses) += 1;
          }
        }
      }
    }
  }
  // The grid reaches both well inside and well outside every shape.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 1000);
}

// Moves its object's transform by a constant velocity each physics step (a kinematic part).
class Slide : public Behaviour {
 public:
  explicit Slide(Vec3 velocity) : velocity_(velocity) {}
  void OnFixedUpdate() override { GetTransform().localPosition += velocity_ * Time::FixedDeltaTime(); }

 private:
  Vec3 velocity_;
};

// Which of the other object's colliders a trigger heard enter and exit, with the step.
struct Heard {
  const Collider* collider;
  bool enter;
  int64_t step;
};
class ColliderRecorder : public Behaviour {
 public:
  explicit ColliderRecorder(std::vector<Heard>& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { log_.push_back({&other, true, Steps()}); }
  void OnTriggerExit(Collider& other) override { log_.push_back({&other, false, Steps()}); }

 private:
  int64_t Steps() const { return GetScene().System<PhysicsWorld>().StepCount(); }
  std::vector<Heard>& log_;
};

struct PassCase {
  const char* name;
  std::function<void(SceneObject&)> zone;   // adds the trigger collider
  std::function<void(SceneObject&)> mover;  // adds the moving collider
  float reach;                              // centre distance along x at which the two surfaces meet (m)
};

// A kinematic shape sliding at 1 m/s through a trigger volume enters when the surfaces meet and exits when
// they part, to within a step, whatever the two shapes.
TEST(OverlapTest, EnterAndExitComeWhenTheSurfacesMeetAndPart) {
  const float half = std::sqrt(0.5f) * 0.5f;  // half the diagonal of a 0.5 m square
  const std::vector<PassCase> cases = {
      {"box zone, ball", [](SceneObject& z) { z.AddComponent<BoxCollider>(Vec3(2)); },
       [](SceneObject& m) { m.AddComponent<SphereCollider>(0.25f); }, 1.25f},
      {"box zone, capsule lying along the way", [](SceneObject& z) { z.AddComponent<BoxCollider>(Vec3(2)); },
       [](SceneObject& m) {
         m.AddComponent<CapsuleCollider>(0.2f, 1.02f, Vec3(0), CapsuleCollider::Direction::X);
       },
       1.51f},
      {"box zone, box turned edge first", [](SceneObject& z) { z.AddComponent<BoxCollider>(Vec3(2)); },
       [](SceneObject& m) {
         m.GetTransform().localRotation = Euler(0, 45, 0);
         m.AddComponent<BoxCollider>(Vec3(0.5f));
       },
       1.0f + half},
      {"ball zone, box", [](SceneObject& z) { z.AddComponent<SphereCollider>(1.0f); },
       [](SceneObject& m) { m.AddComponent<BoxCollider>(Vec3(0.5f)); }, 1.25f},
      {"upright capsule zone, ball", [](SceneObject& z) { z.AddComponent<CapsuleCollider>(0.5f, 3.0f); },
       [](SceneObject& m) { m.AddComponent<SphereCollider>(0.31f); }, 0.81f},
      {"cylinder zone, capsule standing",
       [](SceneObject& z) { z.AddComponent<CylinderCollider>(0.75f, 2.0f); },
       [](SceneObject& m) { m.AddComponent<CapsuleCollider>(0.26f, 1.0f); }, 1.01f},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Heard> log;
    test::TestWorld world(0.02f);
    world.Load("Pass", [&](Scene& s) {
      SceneObject& zone = s.CreateObject("zone");
      c.zone(zone);
      zone.GetComponent<Collider>()->SetTrigger(true);
      zone.AddComponent<ColliderRecorder>(log);
      SceneObject& m = s.CreateObject("mover");
      m.GetTransform().localPosition = Vec3(-3, 0, 0);
      m.AddComponent<Rigidbody>().SetKinematic(true);
      c.mover(m);
      m.AddComponent<Slide>(Vec3(1, 0, 0));
    });
    world.Step(300);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].enter);
    EXPECT_FALSE(log[1].enter);
    // At step n the mover's centre is at x = -3 + 0.02 n; every case meets half-way between two steps.
    EXPECT_NEAR(static_cast<double>(log[0].step), (3.0 - c.reach) / 0.02, 1.0);
    EXPECT_NEAR(static_cast<double>(log[1].step), (3.0 + c.reach) / 0.02, 1.0);
  }
}

// Each collider of a body is its own pair with the trigger: the leading one enters first and leaves
// first, and the trailing one's arrival does not end the leading one's stay.
TEST(OverlapTest, EveryColliderOfABodyEntersAndExitsOnItsOwn) {
  std::vector<Heard> log;
  const Collider* front = nullptr;
  const Collider* back = nullptr;
  test::TestWorld world(0.02f);
  world.Load("Pair", [&](Scene& s) {
    SceneObject& zone = s.CreateObject("zone");
    zone.AddComponent<BoxCollider>(Vec3(2)).SetTrigger(true);
    zone.AddComponent<ColliderRecorder>(log);
    SceneObject& m = s.CreateObject("mover");
    m.GetTransform().localPosition = Vec3(-3, 0, 0);
    m.AddComponent<Rigidbody>().SetKinematic(true);
    front = &m.AddComponent<BoxCollider>(Vec3(0.5f), Vec3(0.5f, 0, 0));
    back = &m.AddComponent<BoxCollider>(Vec3(0.5f), Vec3(-0.5f, 0, 0));
    m.AddComponent<Slide>(Vec3(1, 0, 0));
  });
  world.Step(300);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].collider, front);
  EXPECT_TRUE(log[0].enter);
  EXPECT_EQ(log[1].collider, back);
  EXPECT_TRUE(log[1].enter);
  EXPECT_EQ(log[2].collider, front);
  EXPECT_FALSE(log[2].enter);
  EXPECT_EQ(log[3].collider, back);
  EXPECT_FALSE(log[3].enter);
  // The front box's leading face (x + 0.75) meets the zone at x = -1: step 62.5; the back one 50 steps later.
  EXPECT_NEAR(static_cast<double>(log[0].step), 62.5, 1.0);
  EXPECT_NEAR(static_cast<double>(log[1].step - log[0].step), 50.0, 1.0);
}

// A ball that comes to rest inside a volume and falls asleep there stays inside; pushed out, it leaves.
// While it is inside, the volume costs no contact points.
TEST(OverlapTest, ABodyAsleepInsideAVolumeStaysInside) {
  test::ReportLog log;
  test::TestWorld world(0.02f);
  Rigidbody* ball = nullptr;
  world.Load("Rest", [&](Scene& s) {
    test::MakeFloor(s);
    SceneObject& zone = s.CreateObject("zone");
    zone.GetTransform().localPosition = Vec3(0, 1, 0);
    zone.AddComponent<BoxCollider>(Vec3(4, 2, 4)).SetTrigger(true);
    zone.AddComponent<test::ReportRecorder>(log);
    ball = test::MakeBall(s, "ball", Vec3(0, 1.5f, 0)).GetComponent<Rigidbody>();
  });
  ASSERT_TRUE(world.StepUntil([&] { return ball->IsSleeping(); }, 1000));
  world.Step(100);
  EXPECT_EQ(log.Sequence("zone"), "enter");
  // The one manifold left is the ball's on the floor.
  EXPECT_EQ(world.Active().System<PhysicsWorld>().Bullet().getDispatcher()->getNumManifolds(), 1);
  ball->SetVelocity(Vec3(6, 0, 0));
  world.Step(100);
  EXPECT_EQ(log.Sequence("zone"), "enter exit");
}

}  // namespace
}  // namespace romp
