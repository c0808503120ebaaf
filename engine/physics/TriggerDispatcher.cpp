/*
 * Splits trigger handling into a collection stage and a testing stage. findAlgorithm places an
 * OverlapTest in the pair, Bullet's collision pass makes each test queue its two poses in noted_,
 * and RunNotedTests later turns the queue into part lists. The tests enter and leave the
 * dispatcher's tests_ by themselves, so that list mirrors the live pairs. RunNotedTests has to run
 * after the pass and before the part lists are read, or they still hold older answers.
 */
#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>

#include "engine/physics/ObjectTags.h"
#include "engine/physics/ShapeOverlap.h"

namespace romp {
namespace {

// Only our own objects carry the tags (Bullet's default index is -1).
bool IsTrigger(const btCollisionObject* o) {
  // Both conditions are needed: Bullet's default second index is also -1, which has every bit set
  // and would pass the trigger mask alone.
  return (o->getUserIndex() == tags::kBody || o->getUserIndex() == tags::kCollider) &&
         (o->getUserIndex2() & tags::kTrigger) != 0;
}

// Whether the overlap test can handle the object's shape.
bool Testable(const btCollisionShape* s) {
  // Has to accept the same shapes as ForEachPart, which otherwise returns false and leaves the
  // part list empty.
  if (s->isConvex()) return true;
  if (!s->isCompound()) return false;
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i) {
    if (!c->getChildShape(i)->isConvex()) return false;
  }
  return true;
}

}  // namespace

// The dispatcher's pool hands out blocks the size of its largest algorithm; a test must fit in one.
static_assert(sizeof(TriggerDispatcher::OverlapTest) <= sizeof(btConvexConvexAlgorithm));

TriggerDispatcher::OverlapTest::OverlapTest(const btCollisionAlgorithmConstructionInfo& info,
                                            TriggerDispatcher& owner, const btCollisionObject* t,
                                            const btCollisionObject* o)
    : btCollisionAlgorithm(info), trigger(t), other(o), owner_(owner) {
  index_ = owner_.tests_.size();
  owner_.tests_.push_back(this);
}

TriggerDispatcher::OverlapTest::~OverlapTest() {
  // A pair can go between the pass and RunNotedTests; its queued entry would then point at freed
  // memory.
  auto& noted = owner_.noted_;
  noted.erase(std::remove_if(noted.begin(), noted.end(), [this](const Noted& n) { return n.test == this; }),
              noted.end());
  auto& tests = owner_.tests_;
  // Removes by moving the last test into the gap: with three tests, removing index 0 puts the test
  // from index 2 there and updates its index_. For the last test itself this is a harmless
  // self-assignment.
  tests[index_] = tests.back();
  tests[index_]->index_ = index_;
  tests.pop_back();
}

void TriggerDispatcher::OverlapTest::processCollision(const btCollisionObjectWrapper*,
                                                      const btCollisionObjectWrapper*,
                                                      const btDispatcherInfo&, btManifoldResult*) {
  owner_.noted_.push_back({this, trigger->getWorldTransform(), other->getWorldTransform()});
}

void TriggerDispatcher::RunNotedTests() {
  for (const Noted& n : noted_) {
    OverlapTest& t = *n.test;
    // Cleared only for queued tests, so a pair the pass skipped keeps its earlier parts.
    t.parts.clear();
    const auto& shape = *static_cast<const btConvexShape*>(t.trigger->getCollisionShape());
    bt::ForEachOverlappingPart(shape, n.triggerPose, *t.other->getCollisionShape(), n.otherPose,
                               [&](int part) {
                                 t.parts.push_back(part);
                                 return true;
                               });
  }
  noted_.clear();
}

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
  // Queries (sphere checks and the like) ask for closest points and keep Bullet's own algorithms.
  if (queryType == BT_CONTACT_POINT_ALGORITHMS) {
    const btCollisionObject* o0 = body0->getCollisionObject();
    const btCollisionObject* o1 = body1->getCollisionObject();
    // When both objects are triggers, body0 takes the trigger role.
    const btCollisionObject* trigger = IsTrigger(o0) ? o0 : IsTrigger(o1) ? o1 : nullptr;
    if (trigger) {
      const btCollisionObject* other = trigger == o0 ? o1 : o0;
      if (trigger->getCollisionShape()->isConvex() && Testable(other->getCollisionShape())) {
        btCollisionAlgorithmConstructionInfo info(this, 0);
        void* memory = allocateCollisionAlgorithm(sizeof(OverlapTest));
        // Built in place because Bullet runs the destructor and returns the block to the
        // dispatcher separately.
        return new (memory) OverlapTest(info, *this, trigger, other);
      }
    }
  }
  return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

}  // namespace romp
