// The benchmarks' bare worlds are only a fair measure if they hold the same shapes as ours: every kind
// of collider must be read, and read at the size our physics layer gives it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bench/BareScene.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// One row of the table below. add returns the new collider as a plain Collider reference, so one
// loop can handle each type alike.
struct ShapeCase {
  const char* name;
  Vec3 scale;
  std::function<Collider&(SceneObject&)> add;
};

// Matches on the user pointer, so it relies on the physics layer storing the collider's own
// address there; null when no object in the Bullet world carries it.
const btCollisionObject* ObjectOf(PhysicsWorld& world, const Collider& c) {
  const btCollisionObjectArray& objects = world.Bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (objects[i]->getUserPointer() == &c) return objects[i];
  }
  return nullptr;
}

TEST(BareSceneTest, ReadsEveryStaticColliderAtOurSize) {
  const std::vector<ShapeCase> cases = {
      {"box", Vec3(1), [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(Vec3(2, 0.5f, 3)); }},
      {"scaled box with a centre", Vec3(2, 1, 0.5f),
       [](SceneObject& o) -> Collider& {
         // Scale and centre differ on every axis: the size (1, 1, 2) becomes (2, 1, 1) under the
         // scale (2, 1, 0.5), so mixed-up axes would show.
         return o.AddComponent<BoxCollider>(Vec3(1, 1, 2), Vec3(0.5f, 0, 1));
       }},
      {"sphere", Vec3(1, 3, 1), [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(0.4f); }},
      {"capsule along z", Vec3(1),
       [](SceneObject& o) -> Collider& {
         return o.AddComponent<CapsuleCollider>(0.3f, 2.0f, Vec3(0), CapsuleCollider::Direction::Z);
       }},
      {"scaled cylinder", Vec3(2, 0.5f, 2),
       [](SceneObject& o) -> Collider& { return o.AddComponent<CylinderCollider>(0.5f, 1.0f); }},
      {"hexagonal tile", Vec3(1),
       [](SceneObject& o) -> Collider& {
         return o.AddComponent<ConvexHullCollider>(ConvexHullCollider::Prism(6, 1.0f, 0.3f));
       }},
      {"stretched hull with a centre", Vec3(3, 1, 0.5f),
       [](SceneObject& o) -> Collider& {
         return o.AddComponent<ConvexHullCollider>(
             std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1.5f}, {1, 1, 1}}, Vec3(0, 0.5f, 0));
       }},
      {"flat hull", Vec3(1),
       [](SceneObject& o) -> Collider& {
         // All four points have y = 0, so this hull has no thickness of its own.
         return o.AddComponent<ConvexHullCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
       }},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    Collider* collider = nullptr;
    Scene& scene = world.Load("Shapes", [&](Scene& s) {
      SceneObject& o = s.CreateObject("thing");
      // Moved and turned as well as scaled, so that a centre offset that was not rotated with the
      // object would shift the bounds.
      o.GetTransform().localPosition = Vec3(1, 2, 3);
      o.GetTransform().localRotation = Euler(Vec3(10, 30, 0));
      o.GetTransform().localScale = c.scale;
      collider = &c.add(o);
    });
    world.Step();
    const btCollisionObject* ours = ObjectOf(scene.System<PhysicsWorld>(), *collider);
    ASSERT_NE(ours, nullptr);

    bare::ShapeSpec spec;
    // An ASSERT leaves the whole test, so the cases after a failing one do not run.
    ASSERT_TRUE(bare::ReadShape(*collider, spec)) << "the bare world would leave it out";
    const std::unique_ptr<btCollisionShape> shape = bare::MakeShape(spec);
    const Transform& t = collider->GetTransform();
    // The centre is rotated here but not scaled, so spec.center must already include the scale:
    // (0.5, 0, 1) under (2, 1, 0.5) has to arrive as (1, 0, 0.5).
    const btTransform pose(bare::Bt(t.Rotation()), bare::Bt(t.Position() + t.Rotation() * spec.center));
    btVector3 bareLo, bareHi, ourLo, ourHi;
    shape->getAabb(pose, bareLo, bareHi);
    ours->getCollisionShape()->getAabb(ours->getWorldTransform(), ourLo, ourHi);
    // Both boxes are in world axes, so comparing their two corners catches a wrong size, a wrong
    // centre and a wrong rotation together.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bareLo[axis], ourLo[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(bareHi[axis], ourHi[axis], 1e-4f) << "axis " << axis;
    }
  }
}

}  // namespace
}  // namespace romp
