/*
 * Sizes two pose arrays to the bone list and copies each bone's local position and rotation into
 * them.
 */
#include "game/characters/GetRagdollPosEditor.h"

#include "engine/scene/SceneObject.h"

namespace romp {

void GetRagdollPosEditor::OnValidate() {
  ragdollsStartPos.assign(transforms.size(), Vec3(0.0f));
  ragdollsStartRot.assign(transforms.size(), kIdentityQuat);
}

void GetRagdollPosEditor::Record() {
  // Stops at the shortest array, since transforms may have grown without a call to OnValidate.
  for (size_t i = 0; i < transforms.size() && i < ragdollsStartPos.size() && i < ragdollsStartRot.size();
       ++i) {
    if (!transforms[i]) continue;
    const Transform& t = transforms[i]->GetTransform();
    ragdollsStartPos[i] = t.localPosition;
    ragdollsStartRot[i] = t.localRotation;
  }
}

}  // namespace romp
