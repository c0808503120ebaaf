#pragma once
// A ray that only asks whether it meets anything, on plain Bullet: the broadphase's candidates and
// Bullet's narrow phase, as its own ray test has them, but the walk ends at the first hit, and a box the
// segment plainly runs into counts without Bullet's iterative cast. The answer is always the one
// Bullet's own ray test would give.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace romp {

// Whether the segment from..to meets an object that result accepts (needsCollision) and takes
// (addSingleResult); result should end the search by setting m_closestHitFraction to 0 on a hit.
// Not reentrant: one walk at a time on the main thread.
bool RayTestAny(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& result);

}  // namespace romp
