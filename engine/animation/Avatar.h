#pragma once
// The bone mapping of one character body: which transform plays which role, and its rest pose.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Object.h"

namespace romp {

class Pose;
class SceneObject;
class Transform;

class Avatar {
 public:
  // What a bone does in the body. Characters face +z with +y up; limbs pivot at their joint and hang along
  // -y.
  enum class Role {
    Body,          // hips and torso: the capsule that bobs, leans and squashes
    Head,          // child of Body
    Eyes,          // scaled on y to blink
    LeftArm,       // upper arm at the -x side
    RightArm,      // upper arm at the +x side
    LeftForeArm,   // optional, child of LeftArm
    RightForeArm,  // optional, child of RightArm
    LeftLeg,
    RightLeg,
    Tail,      // optional accessory bone
    LeftEar,   // optional accessory bone
    RightEar,  // optional accessory bone
    Count
  };
  static constexpr size_t kRoleCount = static_cast<size_t>(Role::Count);

  // The role's name as written in the enum ("LeftArm").
  static std::string_view RoleName(Role role);
  // The role of that exact name, if any.
  static std::optional<Role> RoleFromName(std::string_view name);

  struct Bone {
    Role role = Role::Body;
    Ref<SceneObject> object;  // the bone's object; empty once destroyed
    Vec3 restPosition{0.0f};  // local position when bound (metres)
    Quat restRotation = kIdentityQuat;
    Vec3 restScale{1.0f};
  };

  // Maps role to bone and takes the bone's current local pose as its rest pose; replaces an earlier bone.
  void Bind(Role role, Transform& bone);
  // Binds every descendant of root (root included) whose name is a role name; returns how many it bound.
  int BindByName(Transform& root);
  void Unbind(Role role);

  // The bone transform of role, or null when unbound or destroyed.
  Transform* Get(Role role) const;
  const Bone* Find(Role role) const;
  const std::vector<Bone>& Bones() const { return bones_; }

  // Takes every bound bone's current local pose as its new rest pose.
  void CaptureRestPose();
  // Puts every bound bone back to its rest pose.
  void RestorePose() const;
  // Poses every bound bone: rest position + offset, rest rotation * offset, rest scale * offset factor.
  void ApplyPose(const Pose& pose) const;

 private:
  std::vector<Bone> bones_;
};

}  // namespace romp
