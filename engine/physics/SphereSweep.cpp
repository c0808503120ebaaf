#include "engine/physics/SphereSweep.h"

namespace romp {
namespace {

class Sweep : public btBroadphaseRayCallback {
 public:
  Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
        btCollisionWorld::ConvexResultCallback& result)
      : shape_(shape), from_(from), to_(to), result_(result) {
    // The ray's set-up as Bullet's sweep makes it, so the broadphase walk meets the same boxes.
    const btVector3 unnormalized = to.getOrigin() - from.getOrigin();
    const btVector3 dir = unnormalized.fuzzyZero() ? btVector3(0, 0, 0) : unnormalized.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(unnormalized);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == btScalar(0.f)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (result_.needsCollision(o->getBroadphaseHandle())) {
      btCollisionWorld::objectQuerySingle(&shape_, from_, to_, o, o->getCollisionShape(), o->getWorldTransform(),
                                          result_, btScalar(0));
    }
    return true;
  }

 private:
  const btConvexShape& shape_;
  const btTransform& from_;
  const btTransform& to_;
  btCollisionWorld::ConvexResultCallback& result_;
};

}  // namespace

void SweepSphere(btBroadphaseInterface& broadphase, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& to, btCollisionWorld::ConvexResultCallback& result) {
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  // With no turn the swept box is the sphere's own box about the origin, as Bullet works it out.
  btVector3 lo, hi;
  sphere.getAabb(btTransform::getIdentity(), lo, hi);
  Sweep sweep(sphere, start, end, result);
  broadphase.rayTest(from, to, sweep, lo, hi);
}

}  // namespace romp
