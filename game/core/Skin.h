#pragma once
// One look of a character: the objects that show it, the bone mapping its animator uses, its menu
// icon and rarity, and the bones, joints and standing pose of its ragdoll.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Avatar.h"
#include "engine/core/Types.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace romp {
struct Sprite;

struct Skin {
  enum class Type : int32_t { Common = 0, Epic = 1, Legendary = 2 };
  static constexpr size_t kMaxRagdolls = 9;

  std::string name;  // shown as written on the skin buttons and the gift screen
  std::string id;    // stable identifier kept in the saved record
  Type type = Type::Common;
  std::shared_ptr<Avatar> avatar;  // the bone mapping of the body that wears it
  std::shared_ptr<Sprite> sprite;  // menu icon
  std::vector<Ref<SceneObject>>
      parts;  // all on while worn; the first doubles as the runner's visibility flag
  std::vector<Ref<Rigidbody>> ragdolls;     // ragdoll bones in a fixed order, at most kMaxRagdolls
  std::vector<Ref<CharacterJoint>> joints;  // attached to the main body while knocked down
  std::vector<Vec3> ragdollsStartPos = std::vector<Vec3>(kMaxRagdolls, Vec3(0.0f));  // standing pose
  std::vector<Quat> ragdollsStartRot = std::vector<Quat>(kMaxRagdolls, kIdentityQuat);

  // True when the saved record owns this skin.
  bool IsUnlocked() const;
};

}  // namespace romp
