/*
 * Runs one scene's Bullet simulation and answers spatial queries against it. Objects live in one
 * of two Bullet worlds: the simulated one, or a query-only one for static colliders whose layer
 * collides with nothing, which keeps them out of pair finding; queries search both. A fixed step
 * undoes interpolated poses, pulls in moved statics, lets bodies prepare, simulates, writes poses
 * back parents first and only then reports contacts. AfterUpdate writes interpolated poses between
 * steps. Membership lists use swap removal, so colliders and bodies store their own index and must
 * be updated with the lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ObjectTags.h"
#include "engine/physics/RayTestAny.h"
#include "engine/physics/SphereSweep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

// Rays of "infinite" length stop here; single precision loses the hit point's centimetres beyond it.
constexpr float kMaxRayLength = 10000.0f;

// Worlds in creation order: the constructor appends and the destructor erases without disturbing
// the rest. Being a function-local static, the list exists before its first use regardless of
// initialisation order.
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// The index selects the child of a compound body, so each collider of a body keeps its own
// surface. An object that resolves to no collider gets the default material.
const PhysicsMaterial& MaterialOf(const btCollisionObjectWrapper* w, int index) {
  const Collider* c = ContactTracker::Resolve(w->getCollisionObject(), index);
  return c ? c->EffectiveMaterial() : PhysicsMaterial::Default();
}

// Bullet calls this for every contact point of an object that asked for custom material combination.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicsMaterial& m0 = MaterialOf(w0, index0);
  const PhysicsMaterial& m1 = MaterialOf(w1, index1);
  // These replace the friction and restitution Bullet worked out for this point, so the solver
  // uses the combine modes of the two materials.
  cp.m_combinedFriction =
      PhysicsMaterial::CombineValues(m0.friction, m0.frictionCombine, m1.friction, m1.frictionCombine);
  cp.m_combinedRestitution =
      PhysicsMaterial::CombineValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

// AddObject stores the layer bit as the filter group, which is why the group alone can be tested
// against the mask. Queries ignore the collision matrix: a layer that collides with nothing can
// still be hit.
bool PassesQuery(const btBroadphaseProxy* proxy, uint32_t layerMask, bool triggers) {
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
  if (triggers) return true;
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return (o->getUserIndex2() & tags::kTrigger) == 0;
}

// Keeps the nearest hit and the child index that goes with it. The index is -1 when Bullet gives
// no shape information.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool withTriggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports a result only when it is nearer than the current one, so overwriting the
    // child each time keeps it matched to the stored object.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  uint32_t layerMask;
  bool triggers;
  int child = -1;
};

// Takes the first collider the ray meets and ends the search: a zero fraction tells Bullet that nothing
// further can be nearer, so it skips the remaining candidates and triangles.
struct AnyRay : btCollisionWorld::RayResultCallback {
  AnyRay(uint32_t mask, bool withTriggers) : layerMask(mask), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // An object that resolves to no collider does not count. Returning the unchanged fraction lets
    // the search go on past it.
    if (!ContactTracker::Resolve(r.m_collisionObject, child)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;
    return 0;
  }
  uint32_t layerMask;
  bool triggers;
};

// The sphere sweep's counterpart of ClosestRay, with the same filter and the same child
// bookkeeping.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, uint32_t mask, bool withTriggers)
      : ClosestConvexResultCallback(from, to), layerMask(mask), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  uint32_t layerMask;
  bool triggers;
  int child = -1;
};

// Records each hit instead of narrowing to the nearest. The hits arrive in tree order, so the
// caller has to sort them by fraction.
struct AllRays : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  AllRays(uint32_t mask, bool withTriggers, std::vector<Hit>& out)
      : layerMask(mask), triggers(withTriggers), hits(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    // Bullet hands over some normals in the object's local space. They are turned to world space
    // here, while the object is at hand.
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                    static_cast<float>(r.m_hitFraction), n});
    // Returning the untouched fraction keeps the ray at full length. Returning the hit's own
    // fraction would cut off whatever lies behind it.
    return m_closestHitFraction;
  }
  uint32_t layerMask;
  bool triggers;
  std::vector<Hit>& hits;
};

// Collects the contact points of one object against the probe, for shapes the overlap test cannot handle.
struct ProbeContacts : btCollisionWorld::ContactResultCallback {
  ProbeContacts(const btCollisionObject* p, std::vector<int>& out) : probe(p), parts(out) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    // Bullet also reports points that are still slightly apart, so only a distance of zero or less
    // counts as touching. Bullet may pass the two objects in either order, and the part index
    // wanted is the one on the side that is not the probe.
    if (cp.getDistance() <= 0.0f) parts.push_back(w0->getCollisionObject() == probe ? index1 : index0);
    return 0;
  }
  const btCollisionObject* probe;
  std::vector<int>& parts;
};

// The segment a ray query searches: from the origin along direction for maxDistance, at most
// kMaxRayLength; none for a zero direction or a distance that is not positive.
struct RaySpan {
  btVector3 from, to;
  float distance;  // m from the origin to the segment's end
  static std::optional<RaySpan> Of(const Vec3& origin, const Vec3& direction, float maxDistance) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayLength);
    // Dividing by the length makes the direction's size irrelevant. Direction (0, 0, 2) with a
    // distance of 10 gives a factor of 5 and an end 10 m away. An infinite distance has already
    // been cut to 10000 m, so the end point stays finite.
    return RaySpan{bt::ToBt(origin), bt::ToBt(origin + direction * (distance / length)), distance};
  }
};

// Storage reused by RaycastAll in every world, so repeated queries need not allocate. The contents
// last only until the next RaycastAll, which must not start while another is still reading them.
std::vector<AllRays::Hit>& RayScratch() {
  static std::vector<AllRays::Hit> hits;
  return hits;
}

}  // namespace

// Valid only for a hit that a query has filled in, since the collider is dereferenced without a
// check.
SceneObject& RaycastHit::Object() const {
  return collider->Owner();
}

// Decides which pairs of objects are worth a narrow-phase test, on top of the layer matrix.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other: each object's layer bit has to be in the other's mask.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Parts of one body never meet each other.
    const int body0 = o0->getUserIndex3();
    // Id 0 means no owning body, so two colliders without a body are not mistaken for parts of the
    // same one.
    if (body0 != 0 && body0 == o1->getUserIndex3()) return false;
    const int k0 = o0->getUserIndex2();
    const int k1 = o1->getUserIndex2();
    const int moving = tags::kKinematic | tags::kDynamic;
    // The order of these tests matters. Two objects that cannot move are dropped before the
    // trigger test, so a trigger needs something kinematic or dynamic on at least one side. A
    // static (1) with a kinematic (2) gives 3, which lacks the dynamic bit 4, and is dropped by
    // the last test unless one is a trigger.
    if ((k0 & moving) == 0 && (k1 & moving) == 0) return false;  // two static colliders
    if ((k0 | k1) & tags::kTrigger) return true;                 // a trigger meets anything that moves
    return ((k0 | k1) & tags::kDynamic) != 0;                    // kinematic and static never push
  }
};

// Collects Bullet's debug drawing of shapes as our coloured segments.
struct PhysicsWorld::DebugDrawer : btIDebugDraw {
  void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
    // The colour Bullet passes is ignored in favour of the field set before each object, which
    // also carries alpha.
    out->push_back({bt::ToVec3(from), bt::ToVec3(to), color});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { debugMode = mode; }
  int getDebugMode() const override { return debugMode; }

  // Set only while CollectDebugLines runs. Drawing through this object at any other time would
  // write through null.
  std::vector<DebugLine>* out = nullptr;
  Vec4 color{1.0f};
  int debugMode = DBG_DrawWireframe;
};

// Builds both Bullet worlds on one shared collision configuration, each with its own dispatcher
// and broadphase. The pair filter is installed only in the simulated world, as the query-only one
// is never stepped. The world joins the global list last, when it is fully set up.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      queryOnlyDispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      queryOnlyBroadphase_(std::make_unique<btDbvtBroadphase>()),
      queryOnly_(std::make_unique<btCollisionWorld>(queryOnlyDispatcher_.get(), queryOnlyBroadphase_.get(),
                                                    config_.get())),
      filter_(std::make_unique<Filter>()),
      tracker_(std::make_unique<ContactTracker>()),
      probeShape_(std::make_unique<btSphereShape>(1.0f)),
      probe_(std::make_unique<btCollisionObject>()),
      drawer_(std::make_unique<DebugDrawer>()) {
  world_->setGravity(btVector3(0, Physics::kGravity, 0));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects sleep and are refreshed when they move; only awake objects need new bounds each step.
  world_->setForceUpdateAllAabbs(false);
  world_->setDebugDrawer(drawer_.get());
  // This hook is global to Bullet, not per world. Each world installs the same function, so
  // creating several does no harm to the others.
  gContactAddedCallback = CombineMaterials;
  probe_->setCollisionShape(probeShape_.get());
  Worlds().push_back(this);
}

// Leaves the global list first, so layer changes and queries no longer reach this world. Pairs are
// then forgotten without reports, remaining bodies and statics are detached and marked as outside
// any world, and the Bullet worlds go last.
PhysicsWorld::~PhysicsWorld() {
  auto& all = Worlds();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Normally every component has left with its objects; let go of any that did not.
  tracker_->Clear();
  // Walks a copy, so the loop does not depend on the list staying unchanged. Joints are let go
  // before their body because a Bullet constraint refers to the bodies it connects.
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
    for (CharacterJoint* j : b->joints_) j->Deactivate();
    b->RemoveFromBullet();
    b->inWorld_ = false;
    b->index_ = -1;
    b->world_ = nullptr;
  }
  for (Collider* c : std::vector<Collider*>(statics_)) {
    RemoveObject(*c->object_);
    c->mode_ = Collider::Mode::None;
    c->index_ = -1;
    c->world_ = nullptr;
  }
  // Bullet's worlds use their broadphase and dispatcher while being destroyed, so they are
  // released here explicitly, before those members.
  queryOnly_.reset();
  world_.reset();
}

Vec3 PhysicsWorld::Gravity() const {
  return bt::ToVec3(world_->getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  world_->setGravity(bt::ToBt(gravity));
}

int PhysicsWorld::TouchingPairCount() const {
  return tracker_->TouchingPairCount();
}

int PhysicsWorld::TriggerPairCount() const {
  return tracker_->TriggerPairCount();
}

const std::vector<PhysicsWorld*>& PhysicsWorld::All() {
  return Worlds();
}

// --- Membership ---

void PhysicsWorld::AddObject(btCollisionObject& object, int layer) {
  // Bullet fixes the layer bit and mask when an object is added. A later change of layer or matrix
  // therefore has to go through ReaddObject.
  const uint32_t mask = Physics::LayerCollisionMask(layer);
  btCollisionWorld& w = mask == 0 && (object.getUserIndex2() & tags::kStatic)
                            ? *queryOnly_
                            : static_cast<btCollisionWorld&>(*world_);
  w.addCollisionObject(&object, static_cast<int>(Layers::Bit(layer)), static_cast<int>(mask));
  // Widens the bounds by Bullet's contact threshold, which adding alone does not do. Static
  // objects are not refreshed during steps, so it has to happen here.
  w.updateSingleAabb(&object);
  // Lets queries skip the second world when none of their layers is in it.
  if (&w == queryOnly_.get()) queryOnlyLayers_ |= Layers::Bit(layer);
}

// An object's array index refers to whichever world holds it, so the same number may be valid in
// both. Comparing the pointer stored at that index settles which one it is, without a search.
bool PhysicsWorld::InQueryOnly(const btCollisionObject& object) const {
  const int i = object.getWorldArrayIndex();
  const btCollisionObjectArray& objects = queryOnly_->getCollisionObjectArray();
  return i >= 0 && i < objects.size() && objects[i] == &object;
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
  if (InQueryOnly(object)) {
    queryOnly_->removeCollisionObject(&object);
    // Several objects may share a layer, so the removed object's bit cannot simply be cleared. The
    // mask is rebuilt from the objects left.
    queryOnlyLayers_ = 0;
    const btCollisionObjectArray& left = queryOnly_->getCollisionObjectArray();
    for (int i = 0; i < left.size(); ++i) {
      queryOnlyLayers_ |= static_cast<uint32_t>(left[i]->getBroadphaseHandle()->m_collisionFilterGroup);
    }
  } else {
    world_->removeCollisionObject(&object);
  }
}

// Chooses the world anew, so a static collider moves between the simulated and the query-only
// world when its layer's mask becomes empty or stops being so. The object must be in one of them
// already.
void PhysicsWorld::ReaddObject(btCollisionObject& object, int layer) {
  RemoveObject(object);
  AddObject(object, layer);
}

// statics_ and staticPoses_ run in parallel: entry i of both belongs to the same collider. The
// parent chain starts empty, so the first SyncStatics of a parented collider records it.
void PhysicsWorld::AddStatic(Collider& c, const Vec3& position, const Quat& rotation) {
  c.index_ = static_cast<int>(statics_.size());
  statics_.push_back(&c);
  staticPoses_.push_back({&c.GetTransform(), position, rotation, c.shapeScale_, {}});
  AddObject(*c.object_, c.Owner().Layer());
}

// Fills the gap with the last entry to avoid shifting the rest: removing index 1 of 5 moves entry
// 4 to 1. Both lists must change together.
void PhysicsWorld::RemoveStatic(Collider& c) {
  RemoveObject(*c.object_);
  const size_t i = static_cast<size_t>(c.index_);
  statics_[i] = statics_.back();
  staticPoses_[i] = staticPoses_.back();
  statics_[i]->index_ = static_cast<int>(i);
  statics_.pop_back();
  staticPoses_.pop_back();
  // Has to come last. When the collider is itself the last entry, the line that renumbers the
  // moved entry has just written its old index back.
  c.index_ = -1;
}

// Keeps only this world's list of bodies and the index RemoveBody relies on. It does not touch
// Bullet.
void PhysicsWorld::AddBody(Rigidbody& b) {
  b.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
}

// The same swap removal as for statics, so the order of bodies is not stable. The index is cleared
// after the swap because the body may be its own replacement.
void PhysicsWorld::RemoveBody(Rigidbody& b) {
  const size_t i = static_cast<size_t>(b.index_);
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = static_cast<int>(i);
  bodies_.pop_back();
  b.index_ = -1;
}

void PhysicsWorld::RefreshLayers(uint32_t layers) {
  // Holds back end reports until all objects carry their new masks, so game code cannot run in the
  // middle of the refresh.
  ContactTracker::Scope scope;
  for (Collider* c : statics_) {
    if (Layers::Bit(c->Owner().Layer()) & layers) ReaddObject(*c->object_, c->Owner().Layer());
  }
  // Goes by index and reads the size each time, so the loop stays valid if a rebuild adds a body
  // to the list.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i];
    if (Layers::Bit(b->Owner().Layer()) & layers) b->Rebuild(false);
  }
}

// --- Stepping ---

namespace {
// Wakes the dynamic bodies near a static collider that moved: a sleeping body would float in place.
struct WakeNear : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex2() & tags::kDynamic) o->activate();
    // Keeps the search going, since more than one body may rest on the collider.
    return true;
  }
};

// Whether the transform and those above it are where they were when the chain was taken.
template <class Link>
bool ChainUnchanged(const Transform& t, const std::vector<Link>& chain) {
  // Compares the recorded links from the transform up to its root, including which transform each
  // one is, so a new parent counts as a change even if the values match. It is much cheaper than
  // computing a world pose. A chain that has grown fails inside the loop, one that has shrunk
  // fails at the final size check.
  size_t i = 0;
  for (const Transform* at = &t; at; at = at->Parent(), ++i) {
    if (i == chain.size()) return false;
    const Link& link = chain[i];
    if (link.transform != at || !(at->localPosition == link.position) ||
        !(at->localRotation == link.rotation) || !(at->localScale == link.scale)) {
      return false;
    }
  }
  return i == chain.size();
}

// Records the local values of the transform and its ancestors, nearest first, the order
// ChainUnchanged reads them in. Clearing keeps the storage for the next time.
template <class Link>
void TakeChain(const Transform& t, std::vector<Link>& chain) {
  chain.clear();
  for (const Transform* at = &t; at; at = at->Parent())
    chain.push_back({at, at->localPosition, at->localRotation, at->localScale});
}

}  // namespace

// Brings static colliders whose transform has changed up to date in Bullet. Roots compare their
// local values with the last pose directly; parented ones compare the recorded chain first. Only
// when that differs is the world pose computed and compared, and only a real difference touches
// Bullet.
void PhysicsWorld::SyncStatics() {
  for (size_t i = 0; i < staticPoses_.size(); ++i) {
    StaticPose& last = staticPoses_[i];
    const Transform& t = *last.transform;
    // Every step, for every static collider: most never move.
    if (!t.Parent()) {
      if (t.localPosition == last.position && t.localRotation == last.rotation && t.localScale == last.scale)
        continue;
    } else {
      if (ChainUnchanged(t, last.chain)) continue;
      TakeChain(t, last.chain);
    }
    const bt::Pose p = bt::WorldPose(t);
    // A changed chain need not mean a changed world pose: parent and child may have moved in
    // opposite ways, or the chain was just recorded for the first time.
    if (p.position == last.position && p.rotation == last.rotation && p.scale == last.scale) continue;
    last.position = p.position;
    last.rotation = p.rotation;
    last.scale = p.scale;
    Collider* c = statics_[i];
    btCollisionObject& o = *c->object_;
    // Decides which broadphase is refreshed below and whether anything needs waking.
    const bool queryOnly = InQueryOnly(o);
    // Wake what lay on it before and what lies in its way now.
    btVector3 lo = o.getBroadphaseHandle()->m_aabbMin;
    btVector3 hi = o.getBroadphaseHandle()->m_aabbMax;
    o.setWorldTransform(bt::ToBt(p.position + p.rotation * c->ScaledCenter(p.scale), p.rotation));
    // A different scale needs a different shape, so the object is taken out and added again, which
    // also drops its cached pairs. A mere move needs only new bounds.
    if (p.scale != c->shapeScale_) {
      o.setCollisionShape(c->ShapeFor(p.scale));
      ReaddObject(o, c->Owner().Layer());
    } else if (queryOnly) {
      queryOnly_->updateSingleAabb(&o);
    } else {
      world_->updateSingleAabb(&o);
    }
    if (queryOnly) continue;  // nothing can rest on it
    // Reads the handle again because re-adding creates a new one. The box grows to span both
    // places: a collider moved from x 0..1 to 5..6 wakes dynamic bodies anywhere in 0..6.
    lo.setMin(o.getBroadphaseHandle()->m_aabbMin);
    hi.setMax(o.getBroadphaseHandle()->m_aabbMax);
    WakeNear wake;
    broadphase_->aabbTest(lo, hi, wake);
  }
}

// Calls f for roots at once and for nested bodies afterwards, sorted by depth: a body at depth 1
// comes before one at depth 2, and equal depths go by index. The callback must not add or remove
// bodies, because nested_ holds indices that a swap removal would reassign.
template <class F>
void PhysicsWorld::ForEachBodyParentsFirst(F&& f) {
  // A body under another moving one (a ragdoll bone under its runner) computes its local pose from its
  // parent's: the parent's transform has to be final first. Root objects need no ordering.
  nested_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i];
    const Transform* parent = b->GetTransform().Parent();
    if (!parent) {
      f(*b);
      continue;
    }
    int depth = 0;
    // Counts all ancestors, not just those with bodies, which is enough to put a parent before its
    // descendants.
    for (; parent; parent = parent->Parent()) ++depth;
    nested_.push_back({depth, static_cast<int>(i)});
  }
  if (nested_.empty()) return;
  std::sort(nested_.begin(), nested_.end());
  for (const auto& [depth, index] : nested_) f(*bodies_[static_cast<size_t>(index)]);
}

// Advances the world by exactly dt. The order matters: the simulation has to start from simulated
// poses and current statics, and reports come last so behaviours see the final transforms of the
// step.
void PhysicsWorld::FixedStep(float dt) {
  // AfterUpdate left display poses in the transforms. They are taken back first, or PreStep would
  // run on poses meant only for drawing.
  if (interpolationWritten_) {
    interpolationWritten_ = false;
    for (Rigidbody* b : bodies_) b->RestoreInterpolated();
  }
  SyncStatics();
  // By index: a rebuild may bring another body (a joint's partner) into the world.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep();
  // With zero substeps allowed, Bullet takes dt as a single step and does no subdividing or
  // interpolating of its own.
  world_->stepSimulation(dt, 0);
  dispatcher_->RunNotedTests();
  // AfterUpdate waits for the first step, since there is nothing to interpolate before it.
  ++steps_;
  ForEachBodyParentsFirst([](Rigidbody& b) { b.PostStep(); });
  tracker_->Process(*dispatcher_);
}

// Returns how far the frame lies between two fixed steps, 0 to 1. With a step of 0.02 s and clocks
// 0.05 s apart, the lag exceeds a step, so 0.05 becomes the offset and the result is 0. When the
// gap later reads 0.06, the lag is 0.01 and the result 0.5.
float PhysicsWorld::InterpolationAlpha() {
  // The frame loop's accumulator: scaled time since the last fixed step. A stall that the loop cut
  // short leaves a gap of at least one step between the clocks; absorb it.
  const Clock& clock = Time::Current();
  const double step = clock.fixedDeltaTime;
  // Without a step length there is nothing to divide by, so the latest simulated pose is used in
  // full.
  if (step <= 0.0) return 1.0f;
  double lag = clock.time - clock.fixedTime - alphaOffset_;
  // The small tolerance makes a lag that equals one step up to rounding count as a whole step.
  if (lag > step - 1e-9) {
    alphaOffset_ += lag;
    lag = 0.0;
  }
  return static_cast<float>(std::clamp(lag / step, 0.0, 1.0));
}

// Writes display poses for the bodies that interpolate, parents first because a nested body's
// local pose depends on its parent's. The flag set at the end makes the next FixedStep restore the
// simulated poses.
void PhysicsWorld::AfterUpdate() {
  if (interpolating_ <= 0 || steps_ == 0) return;
  const float alpha = InterpolationAlpha();
  ForEachBodyParentsFirst([alpha](Rigidbody& b) {
    if (b.interpolation_ == Rigidbody::Interpolation::Interpolate) b.WriteInterpolated(alpha);
  });
  interpolationWritten_ = true;
}

// --- Queries ---

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerQuery triggers) const {
  // Searches the simulated world and then, where the layers allow, the query-only one, and reports
  // the nearer hit. The caller's hit is left untouched when the result is false.
  const std::optional<RaySpan> span = RaySpan::Of(origin, direction, maxDistance);
  if (!span) return false;
  const btVector3& from = span->from;
  const btVector3& to = span->to;
  const float distance = span->distance;
  ClosestRay nearest(from, to, layerMask, Physics::CountsTriggers(triggers));
  world_->rayTest(from, to, nearest);
  ClosestRay queryOnly(from, to, layerMask, Physics::CountsTriggers(triggers));
  if (QueryOnlyMayHold(layerMask)) {
    queryOnly.m_closestHitFraction = nearest.m_closestHitFraction;  // only a nearer hit counts
    queryOnly_->rayTest(from, to, queryOnly);
  }
  // The second callback holds an object only if it beat the fraction it started from, so its
  // presence alone decides. Otherwise the first result stands, hit or not.
  const ClosestRay& cb = queryOnly.m_collisionObject ? queryOnly : nearest;
  if (!cb.hasHit()) return false;
  Collider* c = ContactTracker::Resolve(cb.m_collisionObject, cb.child);
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = c->AttachedRigidbody();
  hit.point = bt::ToVec3(cb.m_hitPointWorld);
  hit.normal = bt::ToVec3(cb.m_hitNormalWorld);
  // Fractions run along the clamped segment: 0.25 of a 20 m ray is 5 m.
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

bool PhysicsWorld::RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance,
                              uint32_t layerMask, TriggerQuery triggers) const {
  const std::optional<RaySpan> span = RaySpan::Of(origin, direction, maxDistance);
  if (!span) return false;
  const btVector3& from = span->from;
  const btVector3& to = span->to;
  AnyRay cb(layerMask, Physics::CountsTriggers(triggers));
  // Goes to the broadphase directly with a callback that ends at the first collider found. The
  // order of the two worlds does not matter, because no distance is compared.
  if (RayTestAny(static_cast<btDbvtBroadphase&>(*broadphase_), from, to, cb)) return true;
  if (!QueryOnlyMayHold(layerMask)) return false;
  return RayTestAny(static_cast<btDbvtBroadphase&>(*queryOnlyBroadphase_), from, to, cb);
}

// Appends to hits without clearing and returns only the number added, which lets
// Physics::RaycastAll gather several worlds into one list.
int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, uint32_t layerMask, TriggerQuery triggers) const {
  const std::optional<RaySpan> span = RaySpan::Of(origin, direction, maxDistance);
  if (!span) return 0;
  const float distance = span->distance;
  const Vec3 end = bt::ToVec3(span->to);
  auto& raw = RayScratch();
  raw.clear();
  AllRays cb(layerMask, Physics::CountsTriggers(triggers), raw);
  world_->rayTest(span->from, span->to, cb);
  // Both worlds feed the same callback, so one sort orders their hits together.
  if (QueryOnlyMayHold(layerMask)) queryOnly_->rayTest(span->from, span->to, cb);
  std::sort(raw.begin(), raw.end(),
            [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
  const size_t before = hits.size();
  for (const AllRays::Hit& h : raw) {
    // A hit that resolves to no collider is dropped, so the count may be lower than the number of
    // raw hits. Hits are not merged: a collider reported twice appears twice.
    Collider* c = ContactTracker::Resolve(h.object, h.child);
    if (!c) continue;
    RaycastHit r;
    r.collider = c;
    r.rigidbody = c->AttachedRigidbody();
    r.point = origin + (end - origin) * h.fraction;
    r.normal = glm::normalize(bt::ToVec3(h.normal));
    r.distance = h.fraction * distance;
    hits.push_back(r);
  }
  return static_cast<int>(hits.size() - before);
}

// Works like Raycast, with a sphere moved along the segment instead of a point. A radius that is
// zero, negative or NaN finds nothing.
bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, TriggerQuery triggers) const {
  const float length = glm::length(direction);
  if (!(radius > 0.0f) || !(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  const Vec3 unit = direction / length;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = bt::ToBt(origin);
  const btVector3 to = bt::ToBt(origin + unit * distance);
  btSphereShape sphere(radius);
  ClosestSweep nearest(from, to, layerMask, Physics::CountsTriggers(triggers));
  SweepSphere(*broadphase_, sphere, from, to, nearest);
  ClosestSweep queryOnly(from, to, layerMask, Physics::CountsTriggers(triggers));
  if (QueryOnlyMayHold(layerMask)) {
    // Starting from the first result's fraction limits the second sweep to the stretch in front of
    // it. Without a first hit that is the whole path.
    queryOnly.m_closestHitFraction = nearest.m_closestHitFraction;  // only a nearer hit counts
    SweepSphere(*queryOnlyBroadphase_, sphere, from, to, queryOnly);
  }
  // A sweep's hasHit() reads the fraction, which the second one started from: ask for the object.
  const ClosestSweep& cb = queryOnly.m_hitCollisionObject ? queryOnly : nearest;
  if (!cb.hasHit()) return false;
  Collider* c = ContactTracker::Resolve(cb.m_hitCollisionObject, cb.child);
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = c->AttachedRigidbody();
  hit.point = bt::ToVec3(cb.m_hitPointWorld);
  hit.normal = bt::ToVec3(cb.m_hitNormalWorld);
  hit.distance = static_cast<float>(cb.m_closestHitFraction) * distance;
  return true;
}

// The broadphase's candidates, each tested exactly against the sphere: no contact points, no collision
// algorithms to make and free.
template <class Visit>
void PhysicsWorld::QuerySphere(const Vec3& center, float radius, uint32_t layerMask, bool triggers,
                               Visit&& visit) const {
  // Visits the broadphase's candidates and hands each touching collider to visit, which returns
  // false to stop. A collider may be visited more than once when several of its parts touch.
  struct Query : btBroadphaseAabbCallback {
    Query(const PhysicsWorld& w, Visit& v) : world(w), visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
      // Bullet's tree walk goes on whatever is returned here, so the flag makes the remaining
      // candidates cheap to pass over once the visitor has had enough.
      if (!more || !PassesQuery(proxy, layerMask, triggers)) return true;
      const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // False means the exact test does not handle this shape, and the contact test below takes
      // over.
      const bool tested = bt::ForEachPartTouchingSphere(center, radius, o, [&](int part) {
        if (Collider* c = ContactTracker::Resolve(&o, part)) more = visit(c);
        return more;
      });
      if (!tested)
        world.ContactTestParts(center, radius, o, [&](int part) {
          // The fallback runs through all its parts without stopping early, so the flag is checked
          // before each visit to keep a finished visitor from being called again.
          if (Collider* c = ContactTracker::Resolve(&o, part)) more = more && visit(c);
        });
      return true;
    }
    const PhysicsWorld& world;
    Visit& visit;
    btVector3 center;
    btScalar radius = 0;
    uint32_t layerMask = 0;
    bool triggers = false;
    bool more = true;
  };
  Query query(*this, visit);
  query.center = bt::ToBt(center);
  query.radius = radius;
  query.layerMask = layerMask;
  query.triggers = triggers;
  // The box around the sphere: a radius of 2 at the origin gives -2..2 on each axis. Its corners
  // lie outside the sphere, so candidates still need the exact test.
  const btVector3 reach(radius, radius, radius);
  broadphase_->aabbTest(query.center - reach, query.center + reach, query);
  if (query.more && QueryOnlyMayHold(layerMask)) {
    queryOnlyBroadphase_->aabbTest(query.center - reach, query.center + reach, query);
  }
}

// Moves and resizes the world's single probe sphere and asks Bullet for its contacts with the
// object. The probe is shared by the queries of this world, so two must not use it at the same
// time.
template <class F>
void PhysicsWorld::ContactTestParts(const btVector3& center, float radius, const btCollisionObject& o,
                                    F&& onPart) const {
  // A shape the overlap test cannot handle: Bullet's contact test decides.
  probeShape_->setUnscaledRadius(radius);
  probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
  // Parts are gathered first and passed on after the contact test has finished. One part can
  // appear several times, once per contact point.
  std::vector<int> parts;
  ProbeContacts contacts(probe_.get(), parts);
  world_->contactPairTest(probe_.get(), const_cast<btCollisionObject*>(&o), contacts);
  for (int part : parts) onPart(part);
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                               TriggerQuery triggers) const {
  if (!(radius > 0.0f)) return false;
  bool hit = false;
  QuerySphere(center, radius, layerMask, Physics::CountsTriggers(triggers), [&](Collider*) {
    // One collider is enough, so returning false ends the search.
    hit = true;
    return false;
  });
  return hit;
}

// Appends colliders to out and returns how many were added. A body with several touching parts or
// contact points can present the same collider repeatedly, so each is added once.
int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask, TriggerQuery triggers) const {
  if (!(radius > 0.0f)) return 0;
  const size_t before = out.size();
  QuerySphere(center, radius, layerMask, Physics::CountsTriggers(triggers), [&](Collider* c) {
    // Looks only at entries added by this call: if out held 3 colliders before, the search starts
    // at index 3.
    if (std::find(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), c) == out.end())
      out.push_back(c);
    return true;
  });
  return static_cast<int>(out.size() - before);
}

// --- Debug view ---

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  // The drawer writes into the caller's list only during this call. The pointer is cleared at the
  // end so it cannot outlive the list.
  drawer_->out = &out;
  auto draw = [&](const btCollisionObject& o, const Vec4& color) {
    drawer_->color = color;
    // Needs only a pose and a shape, so colliders kept in the query-only world can be drawn
    // through the simulated one.
    world_->debugDrawObject(o.getWorldTransform(), o.getCollisionShape(),
                            btVector3(color.r, color.g, color.b));
  };
  const Vec4 kStatic(0.55f, 0.75f, 0.55f, 1.0f);
  const Vec4 kDynamic(1.0f, 0.9f, 0.3f, 1.0f);
  const Vec4 kSleeping(0.6f, 0.6f, 0.6f, 1.0f);
  const Vec4 kKinematic(0.35f, 0.6f, 1.0f, 1.0f);
  const Vec4 kTrigger(1.0f, 0.55f, 0.15f, 1.0f);
  for (const Collider* c : statics_) draw(*c->object_, c->IsTrigger() ? kTrigger : kStatic);
  for (const Rigidbody* b : bodies_) {
    // A body without solid colliders has no shape of its own to show, but its triggers are still
    // drawn from their own objects.
    if (!b->solids_.empty()) {
      const Vec4 color = b->IsKinematic() ? kKinematic : (b->IsSleeping() ? kSleeping : kDynamic);
      draw(*b->body_, color);
    }
    for (const Collider* t : b->triggers_) draw(*t->object_, kTrigger);
  }
  drawer_->out = nullptr;
}

}  // namespace romp
