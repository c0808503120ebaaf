#pragma once
// The bone mapping of one body: which transform is which bone, and its rest pose. What the bones
// mean (and their names) belongs to whoever builds the body.
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/BoneId.h"
#include "engine/core/Types.h"
#include "engine/scene/Object.h"

namespace romp {

class Pose;
class SceneObject;
class Transform;

class Avatar {
 public:
  struct Bone {
    BoneId id;
    Ref<SceneObject> object;  // the bone's object; empty once destroyed
    Vec3 restPosition{0.0f};  // local position when bound (metres)
    Quat restRotation = kIdentityQuat;
    Vec3 restScale{1.0f};
  };

  // Maps id to bone and takes the bone's current local pose as its rest pose; replaces an earlier bone of
  // that id. An id of BoneId::kMax or more is a programming error.
  void Bind(BoneId id, Transform& bone);
  // Binds every descendant of root (root included) named names[i] as bone i; returns how many it bound.
  int BindByName(Transform& root, std::span<const std::string_view> names);
  void Unbind(BoneId id);

  // The bone transform of id, or null when unbound or destroyed.
  Transform* Get(BoneId id) const;
  const Bone* Find(BoneId id) const;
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
