#pragma once
// Yes / no overlap tests between Bullet shapes, without contact points or penetration depths. They give
// the answers Bullet's own contact generation would give (surfaces touching or overlapping, margins
// included): spheres against spheres, boxes and capsules in closed form, boxes against boxes by
// separating axes, any other convex pair by GJK on the shapes' cores.
#include <btBulletDynamicsCommon.h>

namespace romp::bt {

// Whether two convex shapes at these poses touch or overlap.
bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb);

// Whether a sphere (world centre, radius in m) touches or overlaps a convex shape at a pose.
bool SphereOverlap(const btVector3& center, btScalar radius, const btConvexShape& shape,
                   const btTransform& pose);

// Calls visit(childIndex) for every part of the object's shape that a convex shape at a pose touches
// (childIndex -1 for a shape that is not a compound), until visit returns false. Returns false when the
// object's shape is neither convex nor a compound of convex parts: the test cannot tell.
template <class Visit>
bool ForEachOverlappingPart(const btConvexShape& shape, const btTransform& pose,
                            const btCollisionObject& object, Visit&& visit);
// The same for a shape at a given pose.
template <class Visit>
bool ForEachOverlappingPart(const btConvexShape& shape, const btTransform& pose,
                            const btCollisionShape& other, const btTransform& otherPose, Visit&& visit);

// The same for a sphere.
template <class Visit>
bool ForEachPartTouchingSphere(const btVector3& center, btScalar radius, const btCollisionObject& object,
                               Visit&& visit);

// --- implementation ---

template <class Test, class Visit>
bool ForEachPart(const btCollisionShape* s, const btTransform& objectPose, Test&& test, Visit&& visit) {
  if (s->isConvex()) {
    if (test(*static_cast<const btConvexShape*>(s), objectPose)) visit(-1);
    return true;
  }
  if (!s->isCompound()) return false;
  const auto* compound = static_cast<const btCompoundShape*>(s);
  const int n = compound->getNumChildShapes();
  for (int i = 0; i < n; ++i) {
    if (!compound->getChildShape(i)->isConvex()) return false;
  }
  for (int i = 0; i < n; ++i) {
    const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
    if (test(*child, objectPose * compound->getChildTransform(i)) && !visit(i)) break;
  }
  return true;
}

template <class Test, class Visit>
bool ForEachPart(const btCollisionObject& object, Test&& test, Visit&& visit) {
  return ForEachPart(object.getCollisionShape(), object.getWorldTransform(), test, visit);
}

template <class Visit>
bool ForEachOverlappingPart(const btConvexShape& shape, const btTransform& pose,
                            const btCollisionObject& object, Visit&& visit) {
  return ForEachPart(
      object, [&](const btConvexShape& s, const btTransform& t) { return ConvexOverlap(shape, pose, s, t); },
      visit);
}

template <class Visit>
bool ForEachOverlappingPart(const btConvexShape& shape, const btTransform& pose,
                            const btCollisionShape& other, const btTransform& otherPose, Visit&& visit) {
  return ForEachPart(
      &other, otherPose,
      [&](const btConvexShape& s, const btTransform& t) { return ConvexOverlap(shape, pose, s, t); }, visit);
}

template <class Visit>
bool ForEachPartTouchingSphere(const btVector3& center, btScalar radius, const btCollisionObject& object,
                               Visit&& visit) {
  return ForEachPart(
      object,
      [&](const btConvexShape& s, const btTransform& t) { return SphereOverlap(center, radius, s, t); },
      visit);
}

}  // namespace romp::bt
