#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the parent/children links.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Object.h"

namespace romp {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }

  // Local values, relative to the parent (metres, unit quaternion, factors).
  Vec3 localPosition{0.0f};
  Quat localRotation = kIdentityQuat;
  Vec3 localScale{1.0f};

  // World values, derived through the parents.
  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
  Vec3 LossyScale() const;
  // Euler angles in degrees (z, then x, then y), world and local.
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;

  Vec3 Forward() const;  // world +z of this object
  Vec3 Right() const;    // world +x
  Vec3 Up() const;       // world +y
  void SetForward(const Vec3& direction);

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;  // rotation and scale

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

  // Hierarchy. Children are kept in sibling order; the first child is drawn first.
  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SceneManager;
  void DetachFromParent();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// A transform lives and dies with its object, so a Ref<Transform> watches the object's token.
std::shared_ptr<LifeToken> LifeTokenOf(const Transform& transform);

}  // namespace romp
