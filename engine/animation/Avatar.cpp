#include "engine/animation/Avatar.h"

#include <algorithm>
#include <array>

#include "engine/animation/Pose.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

constexpr std::array<std::string_view, Avatar::kRoleCount> kRoleNames = {
    "Body",         "Head",    "Eyes",     "LeftArm", "RightArm", "LeftForeArm",
    "RightForeArm", "LeftLeg", "RightLeg", "Tail",    "LeftEar",  "RightEar"};

void BindWalk(Avatar& avatar, Transform& t, int& count) {
  if (auto role = Avatar::RoleFromName(t.Owner().name)) {
    avatar.Bind(*role, t);
    ++count;
  }
  for (Transform* child : t.Children()) BindWalk(avatar, *child, count);
}

}  // namespace

std::string_view Avatar::RoleName(Role role) {
  const auto i = static_cast<size_t>(role);
  return i < kRoleCount ? kRoleNames[i] : std::string_view();
}

std::optional<Avatar::Role> Avatar::RoleFromName(std::string_view name) {
  for (size_t i = 0; i < kRoleCount; ++i) {
    if (kRoleNames[i] == name) return static_cast<Role>(i);
  }
  return std::nullopt;
}

void Avatar::Bind(Role role, Transform& bone) {
  Bone b;
  b.role = role;
  b.object = &bone.Owner();
  b.restPosition = bone.localPosition;
  b.restRotation = bone.localRotation;
  b.restScale = bone.localScale;
  for (Bone& existing : bones_) {
    if (existing.role == role) {
      existing = b;
      return;
    }
  }
  bones_.push_back(b);
}

int Avatar::BindByName(Transform& root) {
  int count = 0;
  BindWalk(*this, root, count);
  return count;
}

void Avatar::Unbind(Role role) {
  bones_.erase(std::remove_if(bones_.begin(), bones_.end(), [role](const Bone& b) { return b.role == role; }),
               bones_.end());
}

const Avatar::Bone* Avatar::Find(Role role) const {
  for (const Bone& b : bones_) {
    if (b.role == role) return &b;
  }
  return nullptr;
}

Transform* Avatar::Get(Role role) const {
  const Bone* b = Find(role);
  SceneObject* o = b ? b->object.Get() : nullptr;
  return o ? &o->GetTransform() : nullptr;
}

void Avatar::CaptureRestPose() {
  for (Bone& b : bones_) {
    if (SceneObject* o = b.object.Get()) {
      const Transform& t = o->GetTransform();
      b.restPosition = t.localPosition;
      b.restRotation = t.localRotation;
      b.restScale = t.localScale;
    }
  }
}

void Avatar::RestorePose() const {
  ApplyPose(Pose());
}

void Avatar::ApplyPose(const Pose& pose) const {
  for (const Bone& b : bones_) {
    SceneObject* o = b.object.Get();
    if (!o) continue;
    const BoneOffset& off = pose[b.role];
    Transform& t = o->GetTransform();
    t.localPosition = b.restPosition + off.position;
    t.localRotation = glm::normalize(b.restRotation * off.rotation);
    t.localScale = b.restScale * off.scale;
  }
}

}  // namespace romp
