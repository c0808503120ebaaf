#pragma once
// Conversions between the engine's glm values and Bullet's, and the world pose of a transform read
// without building matrices (the physics step reads hundreds of them).
#include <btBulletDynamicsCommon.h>

#include "engine/core/Types.h"
#include "engine/scene/Transform.h"

namespace romp::bt {

inline btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 ToVec3(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& p, const Quat& r) {
  return btTransform(ToBt(r), ToBt(p));
}

// A world pose: position (m), rotation and lossy scale, the same values Transform's getters give.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation = kIdentityQuat;
  Vec3 scale{1.0f};

  bool operator==(const Pose& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale;
  }
};

inline Pose WorldPose(const Transform& t) {
  Pose p{t.localPosition, t.localRotation, t.localScale};
  for (const Transform* parent = t.Parent(); parent; parent = parent->Parent()) {
    p.position = parent->localPosition + parent->localRotation * (parent->localScale * p.position);
    p.rotation = parent->localRotation * p.rotation;
    p.scale = parent->localScale * p.scale;
  }
  return p;
}

inline Vec3 WorldScale(const Transform& t) {
  Vec3 s = t.localScale;
  for (const Transform* parent = t.Parent(); parent; parent = parent->Parent()) s = parent->localScale * s;
  return s;
}

// Sets the transform's local values so that its world position and rotation become the given ones.
inline void SetWorldPose(Transform& t, const Vec3& position, const Quat& rotation) {
  if (const Transform* parent = t.Parent()) {
    const Pose pp = WorldPose(*parent);
    const Quat inv = glm::inverse(pp.rotation);
    // A zero parent scale has no inverse; keep the local offset unscaled on that axis.
    const Vec3 s(pp.scale.x != 0.0f ? pp.scale.x : 1.0f, pp.scale.y != 0.0f ? pp.scale.y : 1.0f,
                 pp.scale.z != 0.0f ? pp.scale.z : 1.0f);
    t.localPosition = (inv * (position - pp.position)) / s;
    t.localRotation = glm::normalize(inv * rotation);
  } else {
    t.localPosition = position;
    t.localRotation = glm::normalize(rotation);
  }
}

}  // namespace romp::bt
