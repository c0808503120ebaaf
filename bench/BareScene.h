#pragma once
// What the benchmarks that set our physics layer against bare Bullet share: reading a collider of a
// built scene into a plain Bullet shape, the friction Bullet should give it, the broadphase pair filter
// that spares pairs no step needs, and the count of touching contact manifolds that both sides report.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace romp::bare {

inline constexpr float kSlop = 0.01f;  // m: contact points this far apart still touch

struct ShapeSpec {
  enum class Kind { Box, Sphere, Capsule, Cylinder } kind = Kind::Box;
  btVector3 size{0, 0,
                 0};  // box and cylinder: half extents; sphere: radius in x; capsule: radius, mid length
  int axis = 1;       // capsule and cylinder
  Vec3 center{0.0f};  // in the object's frame (scaled)
};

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

inline btVector3 Bt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion Bt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

}  // namespace romp::bare
