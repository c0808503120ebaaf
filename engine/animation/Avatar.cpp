/*
 * Maps bone ids to scene objects and poses them relative to a stored rest pose. Binding records a
 * transform's current local values as rest, and ApplyPose later writes rest combined with offsets,
 * so binding or capturing belongs at a moment when the body stands in its rest pose.
 */
#include "engine/animation/Avatar.h"

#include <algorithm>

#include "engine/animation/Pose.h"
#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

void BindWalk(Avatar& avatar, Transform& t, std::span<const std::string_view> names, int& count) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == t.Owner().name) {
      avatar.Bind(BoneId(static_cast<std::uint8_t>(i)), t);
      ++count;
      // The first matching name wins, so a transform binds to one bone at most.
      break;
    }
  }
  for (Transform* child : t.Children()) BindWalk(avatar, *child, names, count);
}

}  // namespace

void Avatar::Bind(BoneId id, Transform& bone) {
  ROMP_ASSERT(id.index < BoneId::kMax, "only a bone of the rig can be bound");
  Bone b;
  b.id = id;
  b.object = &bone.Owner();
  b.restPosition = bone.localPosition;
  b.restRotation = bone.localRotation;
  b.restScale = bone.localScale;
  // Ids stay unique in the list, so a later transform with the same name takes over the slot.
  for (Bone& existing : bones_) {
    if (existing.id == id) {
      existing = b;
      return;
    }
  }
  bones_.push_back(b);
}

int Avatar::BindByName(Transform& root, std::span<const std::string_view> names) {
  ROMP_ASSERT(names.size() <= BoneId::kMax, "one name per bone of the rig, no more");
  int count = 0;
  BindWalk(*this, root, names, count);
  return count;
}

void Avatar::Unbind(BoneId id) {
  bones_.erase(std::remove_if(bones_.begin(), bones_.end(), [id](const Bone& b) { return b.id == id; }),
               bones_.end());
}

// The pointer goes into bones_, so a later Bind or Unbind may invalidate it.
const Avatar::Bone* Avatar::Find(BoneId id) const {
  for (const Bone& b : bones_) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

Transform* Avatar::Get(BoneId id) const {
  const Bone* b = Find(id);
  SceneObject* o = b ? b->object.Get() : nullptr;
  return o ? &o->GetTransform() : nullptr;
}

void Avatar::CaptureRestPose() {
  for (Bone& b : bones_) {
    // A bone whose object is gone keeps its last rest values.
    if (SceneObject* o = b.object.Get()) {
      const Transform& t = o->GetTransform();
      b.restPosition = t.localPosition;
      b.restRotation = t.localRotation;
      b.restScale = t.localScale;
    }
  }
}

void Avatar::RestorePose() const {
  // A default Pose holds identity offsets, which leave just the rest values.
  ApplyPose(Pose());
}

void Avatar::ApplyPose(const Pose& pose) const {
  for (const Bone& b : bones_) {
    SceneObject* o = b.object.Get();
    if (!o) continue;
    const BoneOffset& off = pose[b.id];
    Transform& t = o->GetTransform();
    // Computed from rest, not from the current values, so repeated calls do not accumulate: rest
    // scale 2 with factor 1.5 gives 3 each time.
    t.localPosition = b.restPosition + off.position;
    t.localRotation = glm::normalize(b.restRotation * off.rotation);
    t.localScale = b.restScale * off.scale;
  }
}

}  // namespace romp
