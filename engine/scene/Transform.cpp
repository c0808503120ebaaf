/*
 * Computes world poses from local position, rotation and scale, and edits the parent and child
 * links. No world value is stored: each query walks up the parents, so its cost grows with depth
 * and a moved ancestor shows at once. World setters convert back through the parent and write only
 * local values. Relinking goes through SetParent, which calls the owning object before and after
 * so that scene roots and active state follow.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace romp {

std::shared_ptr<LifeToken> LifeTokenOf(const Transform& transform) {
  return transform.Owner().Token();
}

Mat4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), the local point (1,0,0) lands at (7,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
  // Normalized so that rounding does not build up in the stored quaternion over repeated sets.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : glm::normalize(world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
  // A product per axis that ignores rotation, so it is only approximate when a rotated child sits
  // under an unevenly scaled parent.
  return parent_ ? parent_->LossyScale() * localScale : localScale;
}

Vec3 Transform::EulerAngles() const {
  return romp::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
  SetRotation(Euler(degrees));
}
Vec3 Transform::LocalEulerAngles() const {
  return romp::EulerAngles(localRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  localRotation = Euler(degrees);
}

Vec3 Transform::Forward() const {
  return Rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::Right() const {
  return Rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::Up() const {
  return Rotation() * Vec3(0, 1, 0);
}
void Transform::SetForward(const Vec3& direction) {
  SetRotation(LookRotation(direction));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
  return Rotation() * local;
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(Rotation()) * world;
}
Vec3 Transform::TransformVector(const Vec3& local) const {
  // With w = 0 the matrix's translation drops out, while rotation and scale still apply.
  return Vec3(LocalToWorld() * Vec4(local, 0.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  if (worldSpace) {
    SetPosition(Position() + delta);
  } else {
    // The delta is turned by the object's rotation but not scaled, so its length is in world
    // units.
    SetPosition(Position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own.
    SetRotation(q * Rotation());
  } else {
    localRotation = glm::normalize(localRotation * q);
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 d = worldTarget - Position();
  // A target within about 1e-6 of the position gives no usable direction, so the rotation is kept.
  if (glm::dot(d, d) > 1e-12f) SetRotation(LookRotation(d, up));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return owner_.RootIndex();
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  SceneObject::BumpHierarchyRevision();
  if (!parent_) {
    owner_.SetRootIndex(index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The range is taken after removal, so the index is the final place: moving A to 2 in [A,B,C]
  // leaves [B,C], then gives [B,C,A].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Both values lie past the end and rely on the clamp in SetSiblingIndex; a root does not know
  // the length of its list here.
  SetSiblingIndex(parent_ ? parent_->ChildCount() : 1 << 30);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_ = nullptr;
  SceneObject::BumpHierarchyRevision();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a parent from the object's own subtree, which would close a loop and make every walk
  // up the parents endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world pose and active state must be read before the links change, as they come from the
  // old parents.
  const Vec3 pos = Position();
  const Quat rot = Rotation();
  const Vec3 scale = LossyScale();
  const bool wasActive = owner_.ActiveInHierarchy();
  owner_.BeforeReparent(parent);
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  SceneObject::BumpHierarchyRevision();
  owner_.AfterReparent();
  SceneObject::BumpHierarchyRevision();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3. An
    // axis where the parent is 0 takes the old world scale as it is.
    localScale = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z);
  }
  // Comes last, so hooks run by a change of active state see the final parent and pose.
  owner_.HierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  // Each step takes the first child with a matching name and never goes back to try a later
  // namesake. An empty path gives this transform itself, and a trailing '/' is ignored.
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_.name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so an object counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace romp
