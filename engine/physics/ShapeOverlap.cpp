#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

namespace romp::bt {
namespace {

// Two boxes by the fifteen separating axes, with their full extents (Bullet's box-box test ignores the
// rounding margin too).
bool BoxBox(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3 ha = a.getHalfExtentsWithMargin();
  const btVector3 hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  // B's axes in A's frame, and the centre offset in A's frame.
  btScalar r[3][3], abs[3][3];
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  btScalar t[3];
  for (int i = 0; i < 3; ++i) {
    const btVector3 ai = ra.getColumn(i);
    t[i] = ai.dot(d);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ai.dot(rb.getColumn(j));
      // Parallel edges make a cross axis vanish; the slack keeps the test from failing on them.
      abs[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(t[i]) > ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar s = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(s) > ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j] + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar s = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      const btScalar ea = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
      const btScalar eb = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
      if (s > ea + eb) return false;
    }
  }
  return true;
}

bool Gjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = ta.getOrigin() - tb.getOrigin();
  // GJK on the cores (the shapes without their margins); the margins round them.
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK gave up (degenerate shapes): let the full test decide.
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);
}

}  // namespace

bool SphereOverlap(const btVector3& center, btScalar radius, const btConvexShape& shape,
                   const btTransform& pose) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return (center - pose.getOrigin()).length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // The box's core rounded by its margin, as Bullet's sphere-box test has it.
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btVector3 local = pose.invXform(center);
      const btVector3& half = box.getHalfExtentsWithoutMargin();
      btVector3 nearest = local;
      nearest.setMax(-half);
      nearest.setMin(half);
      const btScalar reach = radius + box.getMargin();
      return (local - nearest).length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int up = capsule.getUpAxis();
      const btVector3 local = pose.invXform(center);
      btVector3 nearest(0, 0, 0);
      nearest[up] = btClamped(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
      const btScalar reach = radius + capsule.getRadius();
      return (local - nearest).length2() <= reach * reach;
    }
    default: {
      btSphereShape sphere(radius);
      return Gjk(sphere, btTransform(btQuaternion::getIdentity(), center), shape, pose);
    }
  }
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  const int typeA = a.getShapeType();
  const int typeB = b.getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE) {
    return SphereOverlap(ta.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(), b, tb);
  }
  if (typeB == SPHERE_SHAPE_PROXYTYPE) {
    return SphereOverlap(tb.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(), a, ta);
  }
  if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
    return BoxBox(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
  }
  return Gjk(a, ta, b, tb);
}

}  // namespace romp::bt
