// The cost of one physics step through our layer against the same work done on bare Bullet.
//
// A course-like scene: 300 static floor tiles, 60 kinematic platforms sweeping overhead, and N runner
// capsules, each driven by velocity with frozen rotation, doing one ground sphere check and three ray
// casts per step, with contact reports on. Ours runs the fixed-step part of the frame (every behaviour's
// fixed-step hook, then the scene's physics step with its reports); bare Bullet does the same moves,
// queries, step and contact diff by hand. Both worlds are set up alike (static objects asleep, bounds of
// awake objects only), so the difference is what the layer adds.
//
// Prints one line per N: the median cost per step of each and their ratio. Limits (stderr notes only):
// ratio at most 1.05, and doubling N at most 2.2 times the cost.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace romp;

// Both worlds step by this length, and the scripted paths below are computed from a step count
// times it, not from the clock, so the two sides get the same motion on a fast or a slow machine.
constexpr float kDt = 0.02f;
constexpr int kTilesX = 20;
constexpr int kTilesZ = 15;
constexpr float kTile = 2.5f;
constexpr int kPlatforms = 60;
constexpr float kRadius = 0.3f;
// Full height with both round caps. Bullet's capsule wants the distance between the cap centres
// instead, so the bare side passes 1.8 - 2 * 0.3 = 1.2.
constexpr float kHeight = 1.8f;
constexpr float kSpeed = 1.5f;  // m/s, on a circle of 0.5 m inside the runner's own tile
constexpr float kTurn = 3.0f;   // rad/s
constexpr int kPlatformLayer = 8;

// Shared scene layout, so both sides build exactly the same bodies.
Vec3 TileCenter(int i) {
  // Tiles are numbered along x first, then z, with the grid centred on the origin. Tile 0 lies at
  // x = (0 - 10 + 0.5) * 2.5 = -23.75 and z = (0 - 7.5 + 0.5) * 2.5 = -17.5. The centre height of
  // -0.25 with a thickness of 0.5 puts the walking surface at y = 0.
  const int x = i % kTilesX;
  const int z = i / kTilesX;
  return Vec3((static_cast<float>(x) - kTilesX / 2.0f + 0.5f) * kTile, -0.25f,
              (static_cast<float>(z) - kTilesZ / 2.0f + 0.5f) * kTile);
}
Vec3 PlatformPosition(int i, int step) {
  // Ten columns 5 m apart by six rows 6 m apart, which fits exactly the 60 platforms. The phase
  // puts neighbours out of time with each other. At a height of 2.8 and 0.4 thick, their
  // undersides are at 2.6, clear of the 1.8 m runners.
  const float phase = static_cast<float>(i) * 0.7f;
  const float t = static_cast<float>(step) * kDt;
  const float x = (static_cast<float>(i % 10) - 4.5f) * 5.0f + 2.0f * std::sin(t * 0.8f + phase);
  const float z = (static_cast<float>(i / 10) - 2.5f) * 6.0f;
  return Vec3(x, 2.8f, z);
}
Vec3 RunnerStart(int i) {
  // Each runner starts on a tile of its own, so the runner count must not exceed the 300 tiles;
  // the largest count in main is 256.
  const Vec3 c = TileCenter(i);
  return Vec3(c.x + 0.5f, 0.0f, c.z);
}
Vec3 RunnerVelocity(int i, int step) {
  // The heading turns by 0.02 * 3 = 0.06 rad per step, a full circle in about 105 steps, and the
  // index shifts it so that runners head different ways. The speed is a constant 1.5, so the
  // vector is never zero and can be normalised.
  const float a = static_cast<float>(step) * kDt * kTurn + static_cast<float>(i);
  return Vec3(-std::sin(a) * kSpeed, 0.0f, std::cos(a) * kSpeed);
}

int64_t gSink = 0;  // keeps the query and report results alive

// ---------------------------------------------------------------- ours

class Runner : public Behaviour {
 public:
  Runner(int index, Rigidbody& body) : index_(index), body_(body) {}
  void OnFixedUpdate() override {
    const Vec3 v = RunnerVelocity(index_, step);
    // The vertical speed is carried over from the body; writing zero here would cancel the fall
    // that gravity has built up so far.
    body_.SetVelocity(Vec3(v.x, body_.Velocity().y, v.z));
    const Vec3 p = GetTransform().Position();
    const uint32_t ground = Layers::Bit(Layers::Default) | Layers::Bit(kPlatformLayer);
    // With its centre 0.1 above the feet and a radius of 0.25, the sphere reaches 0.15 below them,
    // so it overlaps the floor a runner stands on.
    gSink += Physics::CheckSphere(p + Vec3(0, 0.1f, 0), 0.25f, ground, Physics::TriggerQuery::Ignore);
    RaycastHit hit;
    gSink +=
        Physics::Raycast(p + Vec3(0, 1, 0), Vec3(0, -1, 0), hit, 2.0f, ground, Physics::TriggerQuery::Ignore);
    gSink += Physics::Raycast(p + Vec3(0, 1, 0), v, hit, 3.0f, Layers::kAll, Physics::TriggerQuery::Ignore);
    gSink += Physics::Raycast(p + Vec3(0, 1.7f, 0), Vec3(0, 1, 0), hit, 5.0f, Layers::kAll,
                              Physics::TriggerQuery::Ignore);
    // Raised after use, so the first call works with step 0. The bare side raises its counter
    // first and passes step_ - 1 to get the same velocity.
    ++step;
  }
  // The three contact hooks add the same amounts as the begin, stay and end branches of
  // Bare::Contacts; change both together.
  void OnContactBegin(const Collision& c) override { gSink += 1 + static_cast<int64_t>(c.contacts.size()); }
  void OnContactStay(const Collision& c) override {
    gSink += c.contacts.empty() ? 0 : (c.contacts[0].normal.y > 0.5f);
  }
  void OnContactEnd(const Collision&) override { gSink += 2; }
  int step = 0;

 private:
  int index_;
  Rigidbody& body_;
};

class Sweeper : public Behaviour {
 public:
  explicit Sweeper(int index) : index_(index) {}
  // Raised before use: the scene places the platform at step 0, so the first physics step must
  // already move it to step 1, as Bare::Step does.
  void OnFixedUpdate() override { GetTransform().localPosition = PlatformPosition(index_, ++step); }
  int step = 0;

 private:
  int index_;
};

class Ours {
 public:
  explicit Ours(int runners) {
    // The runner count is captured by value because the scene manager keeps this builder beyond
    // the constructor call.
    scenes_.Register("Course", [runners](Scene& s) {
      auto slippery = std::make_shared<PhysicsMaterial>();
      slippery->friction = 0.0f;
      // Multiplying by zero gives zero whatever the other surface has, so the floor does not brake
      // the velocity the runner sets.
      slippery->frictionCombine = PhysicsMaterial::Combine::Multiply;
      for (int i = 0; i < kTilesX * kTilesZ; ++i) {
        SceneObject& tile = s.CreateObject("tile");
        tile.GetTransform().localPosition = TileCenter(i);
        // Sizes here are full extents, whereas btBoxShape takes half extents; a change to one
        // needs half of it on the bare side.
        tile.AddComponent<BoxCollider>(Vec3(kTile, 0.5f, kTile));
      }
      for (int i = 0; i < kPlatforms; ++i) {
        SceneObject& p = s.CreateObject("platform");
        p.SetLayer(kPlatformLayer);
        p.GetTransform().localPosition = PlatformPosition(i, 0);
        p.AddComponent<Rigidbody>().SetKinematic(true);
        p.AddComponent<BoxCollider>(Vec3(3, 0.4f, 2));
        p.AddComponent<Sweeper>(i);
      }
      for (int i = 0; i < runners; ++i) {
        SceneObject& r = s.CreateObject("runner");
        r.GetTransform().localPosition = RunnerStart(i);
        Rigidbody& body = r.AddComponent<Rigidbody>();
        body.SetFreezeRotation(true);
        // The capsule is raised by half its height so that the object's origin is at the feet,
        // which the queries in Runner are measured from.
        r.AddComponent<CapsuleCollider>(kRadius, kHeight, Vec3(0, kHeight / 2, 0)).SetMaterial(slippery);
        r.AddComponent<Runner>(i, body);
      }
    });
    scenes_.LoadScene("Course");
    scenes_.StartPending();
  }
  void Step() {
    scenes_.FixedUpdate();
    scenes_.SystemsFixedStep(kDt);
  }
  int TouchingPairs() const { return scenes_.ActiveScene()->System<PhysicsWorld>().TouchingPairCount(); }

 private:
  SceneManager scenes_;
};

// ---------------------------------------------------------------- bare Bullet

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& a, const btVector3& b, int mask) : ClosestRayResultCallback(a, b) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  // Tests the target's group against the mask and drops objects without contact response, the
  // counterpart of TriggerQuery::Ignore in our queries.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & m_collisionFilterMask) &&
           static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
  }
};

struct GroundCheck : btCollisionWorld::ContactResultCallback {
  explicit GroundCheck(int mask) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Once something was hit, the remaining candidates are turned away here, before their costly
    // shape test.
    return !hit && (proxy->m_collisionFilterGroup & m_collisionFilterMask) &&
           static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can also report points that are still slightly apart; a positive distance is not an
    // overlap.
    if (cp.getDistance() <= 0) hit = true;
    return 0;
  }
  bool hit = false;
};

class Bare {
 public:
  explicit Bare(int runners)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), probeShape_(1.0f) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bounds are then refreshed for awake objects alone, which spares the 300 sleeping tiles but
    // means that anything moved by hand must be kept awake.
    world_.setForceUpdateAllAabbs(false);
    const int all = -1;
    for (int i = 0; i < kTilesX * kTilesZ; ++i) {
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(kTile / 2, 0.25f, kTile / 2)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes_.back().get());
      const Vec3 c = TileCenter(i);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
      // Bullet multiplies the frictions of two touching objects, so two surfaces of sqrt(0.6) give
      // 0.6 together, and a tile against a runner's 0 gives 0.
      o->setFriction(std::sqrt(0.6f));
      // A negative user index means "not a runner"; Contacts tells runners from the rest by it.
      o->setUserIndex(-1);
      o->forceActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(o.get(), 1, all);
      statics_.push_back(std::move(o));
    }
    for (int i = 0; i < kPlatforms; ++i) {
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(1.5f, 0.2f, 1.0f)));
      auto b = std::make_unique<btRigidBody>(0.0f, nullptr, shapes_.back().get());
      const Vec3 p = PlatformPosition(i, 0);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Bullet derives a kinematic body's velocity from the difference between this transform and
      // the world transform. Left at the origin, platform 0 would seem to cover some 27 m in the
      // first 0.02 s, over 1000 m/s.
      b->setInterpolationWorldTransform(b->getWorldTransform());
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Must come before addRigidBody, which puts zero-mass bodies to sleep unless deactivation is
      // disabled. A sleeping platform would get neither its velocity nor its bounds updated.
      b->forceActivationState(DISABLE_DEACTIVATION);
      b->setUserIndex(-1);
      world_.addRigidBody(b.get(), 1 << kPlatformLayer, all);
      platforms_.push_back(std::move(b));
    }
    for (int i = 0; i < runners; ++i) {
      shapes_.push_back(std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius));
      btVector3 inertia;
      shapes_.back()->calculateLocalInertia(1.0f, inertia);
      auto b = std::make_unique<btRigidBody>(1.0f, nullptr, shapes_.back().get(), inertia);
      const Vec3 p = RunnerStart(i);
      // Here the body's origin is the middle of the capsule, 0.9 above the feet; Step subtracts
      // the same amount to get back to them.
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + kHeight / 2, p.z)));
      b->setAngularFactor(0.0f);
      b->setFriction(0.0f);
      b->setUserIndex(i);
      world_.addRigidBody(b.get(), 1, all);
      runners_.push_back(std::move(b));
    }
    // The probe is not added to the world; it serves just as the shape handed to contactTest, and
    // its radius is set before each use.
    probe_.setCollisionShape(&probeShape_);
  }

  void Step() {
    ++step_;
    for (int i = 0; i < kPlatforms; ++i) {
      const Vec3 p = PlatformPosition(i, step_);
      // The interpolation transform is left at the previous pose on purpose, so that Bullet can
      // work out the platform's velocity from the move.
      platforms_[static_cast<size_t>(i)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    const int ground = 1 | (1 << kPlatformLayer);
    for (size_t i = 0; i < runners_.size(); ++i) {
      btRigidBody& b = *runners_[i];
      const Vec3 v = RunnerVelocity(static_cast<int>(i), step_ - 1);
      b.setLinearVelocity(btVector3(v.x, b.getLinearVelocity().y(), v.z));
      // Setting a velocity does not wake a sleeping body in Bullet, so a runner that had dozed off
      // would stay where it is.
      b.activate();
      const btVector3 p = b.getWorldTransform().getOrigin() - btVector3(0, kHeight / 2, 0);
      probeShape_.setUnscaledRadius(0.25f);
      probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), p + btVector3(0, 0.1f, 0)));
      GroundCheck g(ground);
      world_.contactTest(&probe_, g);
      gSink += g.hit;
      const btVector3 chest = p + btVector3(0, 1, 0);
      // The end point lies 2 m below the start, 1 m under the feet, which matches the length of 2
      // passed on our side.
      Ray(chest, chest + btVector3(0, -2, 0), ground);
      const btVector3 dir = btVector3(v.x, v.y, v.z).normalized();
      Ray(chest, chest + dir * 3.0f, -1);
      const btVector3 head = p + btVector3(0, 1.7f, 0);
      Ray(head, head + btVector3(0, 5, 0), -1);
    }
    // Zero substeps makes Bullet take one step of exactly kDt. Otherwise it would gather time and
    // advance in steps of its own fixed length.
    world_.stepSimulation(kDt, 0);
    Contacts();
  }
  // Contacts swaps the lists at its end, so between steps previous_ holds the pairs of the latest
  // step.
  int TouchingPairs() const { return static_cast<int>(previous_.size()); }

 private:
  void Ray(const btVector3& a, const btVector3& b, int mask) {
    ClosestRay cb(a, b, mask);
    world_.rayTest(a, b, cb);
    gSink += cb.hasHit();
  }

  struct Pair {
    uint64_t key;
    int runner;
    btVector3 normal;  // first point's, towards the runner
    int points;
  };

  // Touching pairs of this step, sorted, against the previous step's: begin / stay / end.
  void Contacts() {
    // Clearing here and swapping at the end keep the memory of both lists, so steps stop
    // allocating once the lists have grown.
    fresh_.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      int touching = 0;
      int first = -1;
      for (int k = 0; k < count; ++k) {
        // Bullet keeps points that are a little apart, and a resting body's gap can hover around
        // zero. The 1 cm allowance stops such a pair from ending and beginning again by turns.
        if (m->getContactPoint(k).getDistance() <= 0.01f) {
          if (first < 0) first = k;
          ++touching;
        }
      }
      if (first < 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // When two runners touch, the first body counts as the runner, so the pair is still noted
      // once per manifold.
      const bool runnerIsA = a->getUserIndex() >= 0;
      const int runner = runnerIsA ? a->getUserIndex() : b->getUserIndex();
      if (runner < 0) continue;
      const uint64_t ka = reinterpret_cast<uintptr_t>(a), kb = reinterpret_cast<uintptr_t>(b);
      // Bullet's normal points from B towards A, so it is kept if the runner is A and flipped if
      // it is B. A runner standing on a tile gets y near 1 either way.
      const btVector3 normal = m->getContactPoint(first).m_normalWorldOnB * (runnerIsA ? 1.0f : -1.0f);
      // Taking the smaller address first gives the same key whichever order Bullet stores the two
      // bodies in.
      fresh_.push_back({(std::min(ka, kb) << 20) ^ std::max(ka, kb), runner, normal, touching});
    }
    std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    size_t i = 0, j = 0;
    // Walks both sorted lists at once. With previous keys 3, 5 and fresh keys 5, 9, key 3 ends, 5
    // stays and 9 begins. The size checks come first in each condition so that a list already used
    // up is not indexed.
    while (i < previous_.size() || j < fresh_.size()) {
      if (j >= fresh_.size() || (i < previous_.size() && previous_[i].key < fresh_[j].key)) {
        gSink += 2;  // end
        ++i;
      } else if (i >= previous_.size() || fresh_[j].key < previous_[i].key) {
        gSink += 1 + fresh_[j].points;  // begin
        ++j;
      } else {
        gSink += fresh_[j].normal.y() > 0.5f;  // stay
        ++i;
        ++j;
      }
    }
    previous_.swap(fresh_);
  }

  // Members are built in this order: the dispatcher takes the configuration and the world takes
  // all four above it, so they must stay ahead of it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btSphereShape probeShape_;
  btCollisionObject probe_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> platforms_;
  std::vector<std::unique_ptr<btRigidBody>> runners_;
  std::vector<Pair> fresh_, previous_;
  int step_ = 0;
};

// ---------------------------------------------------------------- timing

template <class World>
double TimeSteps(World& w, int steps) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) w.Step();
  const auto t1 = std::chrono::steady_clock::now();
  // The clock is read just twice per batch, so its own cost is spread over the steps. The count
  // must not be zero; main passes at least 20.
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / steps;
}

double Median(std::vector<double> v) {
  // Sorts its own copy, so the caller's order is kept. The list must not be empty; with nine
  // rounds the result is the fifth smallest.
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const int counts[] = {8, 32, 128, 256};
  const int kRounds = 9;
  double previousOurs = 0.0;
  int previousN = 0;
  bool withinLimits = true;
  for (int n : counts) {
    Ours ours(n);
    Bare bare(n);
    // Let the runners land and the caches warm.
    TimeSteps(ours, 60);
    TimeSteps(bare, 60);
    // Fewer steps for larger scenes keep the run time in hand: 125 for N=8, 83 for 32, 35 for 128
    // and 20 for 256.
    const int steps = std::max(20, 6000 / (n + 40));
    std::vector<double> o, b;
    // Interleaved rounds, so that load from elsewhere on the machine hits both alike.
    for (int r = 0; r < kRounds; ++r) {
      o.push_back(TimeSteps(ours, steps));
      b.push_back(TimeSteps(bare, steps));
    }
    const double mo = Median(o);
    const double mb = Median(b);
    const double ratio = mo / mb;
    std::printf("N=%-3d ours %.3f ms/step  bare %.3f ms/step  ratio %.2f\n", n, mo, mb, ratio);
    // Shows the row at once and ahead of its notes on stderr, even when stdout is buffered.
    std::fflush(stdout);
    // The two sides must be doing the same work: the same runners touching the same tiles.
    if (ours.TouchingPairs() != bare.TouchingPairs()) {
      std::fprintf(stderr, "note: N=%d touching pairs differ: ours %d, bare %d\n", n, ours.TouchingPairs(),
                   bare.TouchingPairs());
    }
    if (ratio > 1.05) {
      std::fprintf(stderr, "note: N=%d ratio %.2f is above 1.05\n", n, ratio);
      withinLimits = false;
    }
    if (previousOurs > 0.0) {
      const double growth = mo / previousOurs;
      // The counts do not just double, so the limit of 2.2 is raised to the number of doublings:
      // from 8 to 32 that is two, allowing 2.2 * 2.2 = 4.84.
      const double allowed = std::pow(2.2, std::log2(static_cast<double>(n) / previousN));
      if (growth > allowed) {
        std::fprintf(stderr, "note: cost grew %.2fx from the previous N (allowed %.2fx)\n", growth, allowed);
        withinLimits = false;
      }
    }
    previousOurs = mo;
    previousN = n;
  }
  // Printing the sum makes the query results count as used, so the compiler cannot drop them.
  // Exceeded limits change this text but not the exit code.
  std::fprintf(stderr, "%s (checksum %lld)\n", withinLimits ? "within limits" : "LIMITS EXCEEDED",
               static_cast<long long>(gSink));
  return 0;
}
