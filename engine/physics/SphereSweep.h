#pragma once
// A sphere swept along a segment, on plain Bullet: what convexSweepTest gives for a sphere that does not
// turn, the same candidates from the broadphase in the same order and the same narrow phase, without
// working out a turn that is not there (the angular velocity between two equal rotations and the box it
// would sweep), which cost the camera's sweep every frame about as much as its broadphase walk.
#include <btBulletDynamicsCommon.h>

namespace romp {

// Sweeps sphere from..to through what broadphase holds; result hears each candidate it accepts
// (needsCollision), exactly as world.convexSweepTest(&sphere, from, to, result) would have it.
void SweepSphere(btBroadphaseInterface& broadphase, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& to, btCollisionWorld::ConvexResultCallback& result);

}  // namespace romp
