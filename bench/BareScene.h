#pragma once
// What the benchmarks that set our physics layer against bare Bullet share: reading a collider of a
// built scene into a plain Bullet shape, the friction Bullet should give it, the broadphase pair filter
// that spares pairs no step needs, trigger pairs tested for overlap instead of in the narrow phase, the
// ground sphere and any-hit ray queries, the count of touching contact manifolds that both sides report, and
// conversions between our vectors and Bullet's.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/ShapeSizes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace romp::bare {

inline constexpr float kSlop = 0.01f;  // m: contact points this far apart still touch

struct ShapeSpec {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Hull } kind = Kind::Box;
  btVector3 size{0, 0,
                 0};  // box and cylinder: half extents; sphere: radius in x; capsule: radius, mid length
  int axis = 1;       // capsule and cylinder
  Vec3 center{0.0f};  // in the object's frame (scaled)
  std::vector<btVector3> points;  // hull: the corners, scaled
};

// A hull whose surface passes through its points: Bullet rounds a hull by its margin outside the points,
// so the faces are pulled in by that margin first. A flat or empty set still gives a tiny valid shape.
inline std::unique_ptr<btConvexHullShape> MakeHull(const std::vector<btVector3>& points) {
  auto shape = std::make_unique<btConvexHullShape>();
  btVector3 lo(0, 0, 0), hi(0, 0, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      lo = hi = points[i];
    } else {
      lo.setMin(points[i]);
      hi.setMax(points[i]);
    }
  }
  const btVector3 extent = hi - lo;
  const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
  if (points.size() >= 4 && thinnest > shape_sizes::kMinExtent) {
    std::vector<float> coords;
    for (const btVector3& p : points) coords.insert(coords.end(), {p.x(), p.y(), p.z()});
    btConvexHullComputer hull;
    const btScalar shrunk = hull.compute(coords.data(), static_cast<int>(3 * sizeof(float)),
                                         static_cast<int>(points.size()), std::min(0.04f, 0.1f * thinnest), 0.25f);
    if (shrunk > 0.0f && hull.vertices.size() >= 4) {
      for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
      shape->setMargin(shrunk);
      shape->recalcLocalAabb();
      shape->initializePolyhedralFeatures();
      return shape;
    }
  }
  for (const btVector3& p : points) shape->addPoint(p, false);
  if (points.empty()) shape->addPoint(btVector3(0, 0, 0), false);
  shape->setMargin(std::max(0.5f * thinnest, shape_sizes::kMinExtent));
  shape->recalcLocalAabb();
  return shape;
}

inline std::unique_ptr<btCollisionShape> MakeShape(const ShapeSpec& s) {
  switch (s.kind) {
    case ShapeSpec::Kind::Box:
      return std::make_unique<btBoxShape>(s.size);
    case ShapeSpec::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.size.x());
    case ShapeSpec::Kind::Capsule:
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.size.x(), s.size.y());
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.size.x(), s.size.y());
      return std::make_unique<btCapsuleShape>(s.size.x(), s.size.y());
    case ShapeSpec::Kind::Cylinder:
      if (s.axis == 0) return std::make_unique<btCylinderShapeX>(s.size);
      if (s.axis == 2) return std::make_unique<btCylinderShapeZ>(s.size);
      return std::make_unique<btCylinderShape>(s.size);
    case ShapeSpec::Kind::Hull:
      return MakeHull(s.points);
  }
  return nullptr;
}

// False for a collider kind that has no plain counterpart here.
inline bool ReadShape(const Collider& c, ShapeSpec& out) {
  const Vec3 s = c.GetTransform().LossyScale();
  out.center = c.Center() * s;
  auto across = [&](int axis) {
    return std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  };
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 h = glm::abs(b->Size() * s * 0.5f);
    out.kind = ShapeSpec::Kind::Box;
    out.size = btVector3(h.x, h.y, h.z);
  } else if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    const int axis = static_cast<int>(k->GetDirection());
    const float r = k->Radius() * across(axis);
    out.kind = ShapeSpec::Kind::Capsule;
    out.axis = axis;
    out.size = btVector3(r, std::max(k->Height() * std::fabs(s[axis]) - 2.0f * r, 0.0f), 0);
  } else if (auto* y = dynamic_cast<const CylinderCollider*>(&c)) {
    const int axis = static_cast<int>(y->GetDirection());
    const float r = y->Radius() * across(axis);
    const float half = 0.5f * y->Height() * std::fabs(s[axis]);
    out.kind = ShapeSpec::Kind::Cylinder;
    out.axis = axis;
    out.size = axis == 0 ? btVector3(half, r, r) : axis == 2 ? btVector3(r, r, half) : btVector3(r, half, r);
  } else if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
    out.kind = ShapeSpec::Kind::Sphere;
    out.size = btVector3(sp->Radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), 0, 0);
  } else if (auto* h = dynamic_cast<const ConvexHullCollider*>(&c)) {
    out.kind = ShapeSpec::Kind::Hull;
    out.points.clear();
    for (const Vec3& p : h->Points()) out.points.emplace_back(p.x * s.x, p.y * s.y, p.z * s.z);
  } else {
    return false;
  }
  return true;
}

// Bullet multiplies the two frictions; the square root of a surface's own value gives it against the
// default surface, and zero stays zero whatever it touches (the runners' slippery material).
inline float FrictionOf(const Collider& c) {
  const PhysicsMaterial& m = c.EffectiveMaterial();
  return c.Material() ? m.friction : std::sqrt(m.friction);
}

// Kinds of object, kept in a collision object's second user index for the pair filter.
enum Kind : int { kStatic = 1, kKinematic = 2, kDynamic = 4, kTrigger = 8 };

// The pairs worth a narrow-phase test: layers both ways, nothing between two unmoving objects, and
// kinematic bodies never against static ones.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const int k0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    const int k1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    if (((k0 | k1) & (kKinematic | kDynamic)) == 0) return false;
    if ((k0 | k1) & kTrigger) return true;
    return ((k0 | k1) & kDynamic) != 0;
  }
};

// Manifolds between solid objects with a point within the slop: what a contact report walks.
inline int TouchingManifolds(btDispatcher& dispatcher) {
  int touching = 0;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    if (!man->getBody0()->hasContactResponse() || !man->getBody1()->hasContactResponse()) continue;
    for (int p = 0; p < man->getNumContacts(); ++p) {
      if (man->getContactPoint(p).getDistance() <= kSlop) {
        ++touching;
        break;
      }
    }
  }
  return touching;
}

// Trigger volumes push nothing and need no contact points: their pairs skip the narrow phase and get an
// overlap test after the step.
inline void SkipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

inline bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                          const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(a, ta, b, tb, ta.getOrigin() - tb.getOrigin(), r)) {
    return r.distance <= a->getMargin() + b->getMargin();
  }
  return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

inline bool Overlap(const btConvexShape* trigger, const btTransform& tt, const btCollisionObject& o) {
  const btCollisionShape* s = o.getCollisionShape();
  if (s->isCompound()) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < c->getNumChildShapes(); ++i) {
      const btCollisionShape* child = c->getChildShape(i);
      if (child->isConvex() && ConvexOverlap(trigger, tt, static_cast<const btConvexShape*>(child),
                                             o.getWorldTransform() * c->getChildTransform(i))) {
        return true;
      }
    }
    return false;
  }
  return s->isConvex() &&
         ConvexOverlap(trigger, tt, static_cast<const btConvexShape*>(s), o.getWorldTransform());
}

// A ground sphere: whether any solid collider of the mask's layers touches it. The broadphase gives
// the candidates whose bounds meet the sphere's, each is tested exactly against the sphere and the
// search ends at the first that touches: the query our own sphere check makes. A shape the exact test
// cannot handle goes to Bullet's contact test.
class GroundSphere {
 public:
  GroundSphere() : shape_(1.0f) { probe_.setCollisionShape(&shape_); }

  bool Touches(btCollisionWorld& world, const btVector3& centre, btScalar radius, uint32_t mask) {
    Query q(*this, world, centre, radius, mask);
    const btVector3 reach(radius, radius, radius);
    world.getBroadphase()->aabbTest(centre - reach, centre + reach, q);
    return q.hit;
  }

 private:
  struct Contact : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() <= 0.0f) hit = true;
      return 0;
    }
    bool hit = false;
  };
  struct Query : btBroadphaseAabbCallback {
    Query(GroundSphere& s, btCollisionWorld& w, const btVector3& c, btScalar r, uint32_t m)
        : sphere(s), world(w), centre(c), radius(r), mask(m) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (hit || (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return true;
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!o->hasContactResponse()) return true;
      const bool tested = bt::ForEachPartTouchingSphere(centre, radius, *o, [&](int) {
        hit = true;
        return false;
      });
      if (!tested) {
        sphere.shape_.setUnscaledRadius(radius);
        sphere.probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        Contact contact;
        world.contactPairTest(&sphere.probe_, o, contact);
        hit = contact.hit;
      }
      return true;
    }
    GroundSphere& sphere;
    btCollisionWorld& world;
    btVector3 centre;
    btScalar radius;
    uint32_t mask;
    bool hit = false;
  };

  btSphereShape shape_;
  btCollisionObject probe_;
};

// Whether a ray meets any solid collider of the mask's layers; the search ends at the first one found.
struct AnySolidRay : btCollisionWorld::RayResultCallback {
  explicit AnySolidRay(uint32_t m) : mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) &&
           static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;
    return 0;
  }
  uint32_t mask;
};

inline btVector3 Bt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion Bt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 V(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline Quat Q(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace romp::bare
