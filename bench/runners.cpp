// The cost of one second of play on the playground with 8, 32 and 128 runners, all running, jumping,
// riding and being knocked down by scripted input, against the same bodies stepped by bare Bullet.
//
// Ours runs whole headless frames (input, behaviours, routines, animators, physics with its reports).
// Bare Bullet gets the same colliders, read from our scene at the start: the runners' capsules driven by
// velocity with one ground sphere check each per step, the sweeper turning and the shuttle sliding, and a
// walk over the contact manifolds per step. Prints one line per count ending in `ratio R`.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Player.h"
#include "game/content/PlaygroundScene.h"

namespace {

using namespace romp;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 60;  // one second at 60 frames per second
constexpr int kSteps = 50;   // the physics steps of that second
constexpr int kRounds = 5;
// Touching pairs the bare walk found, printed so the walk is real work.
long gBareContacts = 0;

// The scripted player: forward all the time, weaving, with a jump every half second.
void Drive(int frame) {
  Input& in = Input::Get();
  in.SetAxisOverride("Vertical", 1.0f);
  in.SetAxisOverride("Horizontal", 0.5f * std::sin(0.1f * static_cast<float>(frame)));
  in.InjectKey(Key::Space, frame % 30 == 0);
}

double OursMs(int runners) {
  SceneManager scenes;
  NullPlatform platform;
  FrameLoop loop(scenes, platform);
  int frame = 0;
  loop.AddInputHook([&] { Drive(frame++); });
  scenes.Register("Bench", [runners](Scene& s) {
    PlaygroundOptions o;
    o.runners = runners;
    BuildPlayground(s, o);
  });
  scenes.LoadScene("Bench");
  loop.RunFrame();
  const auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) loop.RunFrame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  Input::Get().Reset();
  return ms;
}

btTransform PoseOf(const Collider& c) {
  const Transform& t = c.GetTransform();
  const Quat q = t.Rotation();
  const Vec3 p = t.TransformPoint(c.Center());
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

std::unique_ptr<btCollisionShape> ShapeOf(const Collider& c) {
  const Vec3 s = c.GetTransform().LossyScale();
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 h = b->Size() * s * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
  }
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    return std::make_unique<btCapsuleShape>(k->Radius(), std::max(0.0f, k->Height() - 2.0f * k->Radius()));
  }
  if (auto* y = dynamic_cast<const CylinderCollider*>(&c)) {
    return std::make_unique<btCylinderShape>(btVector3(y->Radius(), y->Height() * 0.5f, y->Radius()));
  }
  if (auto* sp = dynamic_cast<const SphereCollider*>(&c))
    return std::make_unique<btSphereShape>(sp->Radius());
  return nullptr;
}

double BareMs(int runners) {
  // Read the bodies off our own scene, as built.
  SceneManager scenes;
  NullPlatform platform;
  FrameLoop loop(scenes, platform);
  scenes.Register("Bench", [runners](Scene& s) {
    PlaygroundOptions o;
    o.runners = runners;
    BuildPlayground(s, o);
  });
  Scene& scene = scenes.LoadScene("Bench");

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> capsules, kinematics;
  for (Collider* c : scene.FindAll<Collider>()) {
    if (!c->Enabled() || c->IsTrigger()) continue;
    auto shape = ShapeOf(*c);
    if (!shape) continue;
    Rigidbody* rb = c->AttachedRigidbody();
    const bool kinematic = rb && rb->IsKinematic();
    const float mass = rb && !kinematic ? rb->Mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(*c);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
      kinematics.push_back(body.get());
    }
    if (rb && !kinematic && dynamic_cast<CapsuleCollider*>(c)) {
      body->setAngularFactor(0.0f);
      body->setFriction(0.0f);
      body->setActivationState(DISABLE_DEACTIVATION);
      capsules.push_back(body.get());
    }
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
  }
  btSphereShape probeShape(0.25f);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  struct Hit : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      hit = true;
      return 0;
    }
  };
  int touching = 0;
  auto step = [&](int i) {
    const float t = static_cast<float>(i) * 0.02f;
    for (btRigidBody* k : kinematics) {
      btTransform tr = k->getWorldTransform();
      tr.setRotation(btQuaternion(btVector3(0, 1, 0), t * 1.3f));
      k->getMotionState() ? k->getMotionState()->setWorldTransform(tr) : k->setWorldTransform(tr);
    }
    for (btRigidBody* c : capsules) {
      const btVector3 p = c->getWorldTransform().getOrigin();
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p - btVector3(0, 0.5f, 0)));
      Hit hit;
      world.contactTest(&probe, hit);
      const btVector3 v = c->getLinearVelocity();
      c->applyCentralForce(btVector3(0, -12.0f, 0));
      c->setLinearVelocity(btVector3(3.5f * std::sin(t), hit.hit && i % 25 == 0 ? 7.6f : v.y(), 7.0f));
    }
    world.stepSimulation(0.02f, 0);
    touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < man->getNumContacts(); ++p) {
        if (man->getContactPoint(p).getDistance() <= 0.01f) {
          ++touching;
          break;
        }
      }
    }
  };
  step(0);
  const auto t0 = Clock::now();
  for (int i = 1; i <= kSteps; ++i) step(i);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  for (auto& b : bodies) world.removeRigidBody(b.get());
  gBareContacts += touching;
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  double previous = 0.0;
  int previousCount = 0;
  for (const int n : {8, 32, 128}) {
    std::vector<double> ours, bare;
    for (int r = 0; r < kRounds; ++r) {
      ours.push_back(OursMs(n));
      bare.push_back(BareMs(n));
    }
    const double o = Median(ours), b = Median(bare);
    std::printf("runners=%-4d ours %8.2f ms per second of play  bare %8.2f ms  ratio %.2f\n", n, o, b, o / b);
    if (previousCount) {
      std::printf("  growth x%.2f for x%d runners\n", o / previous, n / previousCount);
    }
    previous = o;
    previousCount = n;
  }
  std::printf("(bare contact pairs seen at the last steps: %ld)\n", gBareContacts);
  return 0;
}
