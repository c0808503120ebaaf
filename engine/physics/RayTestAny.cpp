#include "engine/physics/RayTestAny.h"

#include <algorithm>
#include <vector>

namespace romp {
namespace {

// Bullet's own ray test (the same candidates from the broadphase, nearest box first, the same narrow
// phase) but for one shortcut: a box that the segment plainly runs into, from well outside it to well
// inside it, is a hit without Bullet's iterative cast, which costs most just where it hits (a bot's
// downward ray meets the floor nearly every step). Anything near an edge or a face goes to Bullet, so
// the answer is always the one Bullet would give.
std::vector<const btDbvtNode*>& RayStack() {
  static std::vector<const btDbvtNode*> stack;
  return stack;
}

class AnyRayTest : public btBroadphaseRayCallback {
 public:
  AnyRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : from_(from), to_(to), result_(result) {
    fromT_.setIdentity();
    fromT_.setOrigin(from);
    toT_.setIdentity();
    toT_.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == btScalar(0.f)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        PlainlyIntoBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                       o->getWorldTransform())) {
      btCollisionWorld::LocalRayResult hit(o, nullptr, (from_ - to_).normalized(), btScalar(0.5));
      result_.addSingleResult(hit, true);
      return true;
    }
    btCollisionWorld::rayTestSingle(fromT_, toT_, o, shape, o->getWorldTransform(), result_);
    return true;
  }

  // Whether the ray meets the node's box, and how far along it enters.
  bool Meets(const btDbvtNode* node, btScalar& enter) const {
    const btVector3 none(0, 0, 0);
    btVector3 bounds[2];
    bounds[0] = node->volume.Mins() - none;
    bounds[1] = node->volume.Maxs() - none;
    enter = 1.f;
    return btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0.f, m_lambda_max);
  }

  // Bullet's broadphase walk for a ray, but it ends at the first hit: the answer is a yes or no, so
  // neither what comes after the first hit nor the order of the walk can change it. The resting set,
  // where the floors are, goes first, and of two boxes the ray meets, the one it enters first: a ray
  // down from a runner meets the floor under it before the whole course beyond.
  static void Walk(btDbvtBroadphase& broadphase, AnyRayTest& test,
                   const btCollisionWorld::RayResultCallback& result, std::vector<const btDbvtNode*>& stack) {
    for (const btDbvt* set : {&broadphase.m_sets[1], &broadphase.m_sets[0]}) {
      btScalar enter;
      if (!set->m_root || !test.Meets(set->m_root, enter)) continue;
      stack.clear();
      stack.push_back(set->m_root);
      while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isinternal()) {
          btScalar e0, e1;
          const bool m0 = test.Meets(node->childs[0], e0);
          const bool m1 = test.Meets(node->childs[1], e1);
          // The nearer one on top, to be taken next.
          if (m0 && m1) {
            const bool firstNearer = e0 <= e1;
            stack.push_back(node->childs[firstNearer ? 1 : 0]);
            stack.push_back(node->childs[firstNearer ? 0 : 1]);
          } else if (m0) {
            stack.push_back(node->childs[0]);
          } else if (m1) {
            stack.push_back(node->childs[1]);
          }
          continue;
        }
        test.process(static_cast<const btBroadphaseProxy*>(node->data));
        if (result.m_closestHitFraction == btScalar(0.f)) return;
      }
    }
  }

  // Bullet's cast settles within about a centimetre of a surface; this keeps well clear of that.
  static constexpr btScalar kClear = btScalar(0.05);

  // True only where Bullet's cast surely hits: the origin more than kClear outside the box, and the
  // segment entering the box shrunk by kClear before its end.
  bool PlainlyIntoBox(const btVector3& half, const btTransform& pose) const {
    const btVector3 a = pose.invXform(from_);
    const btVector3 b = pose.invXform(to_);
    bool outside = false;
    for (int i = 0; i < 3; ++i) {
      if (half[i] <= 2 * kClear) return false;
      if (btFabs(a[i]) > half[i] + kClear) outside = true;
    }
    if (!outside) return false;
    const btVector3 d = b - a;
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
      const btScalar lo = -(half[i] - kClear), hi = half[i] - kClear;
      if (btFabs(d[i]) < btScalar(1e-6)) {
        if (a[i] <= lo || a[i] >= hi) return false;
        continue;
      }
      btScalar t0 = (lo - a[i]) / d[i], t1 = (hi - a[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
    }
    return enter < leave && enter < btScalar(0.999);
  }

 private:
  btVector3 from_, to_;
  btTransform fromT_, toT_;
  btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

bool RayTestAny(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& result) {
  AnyRayTest test(from, to, result);
  AnyRayTest::Walk(broadphase, test, result, RayStack());
  return result.hasHit();
}

}  // namespace romp
