/*
 * Shows one of a character's skins by switching scene objects on and off, and remembers it by
 * index; SetSkin turns the pointer it is given back into an index before it changes anything.
 */
#include "game/characters/PlayerSkin.h"

#include "engine/animation/Animator.h"
#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"

namespace romp {

Skin* PlayerSkin::GetSkinByID(std::string_view id) {
  for (Skin& s : skins) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

Skin* PlayerSkin::SkinAt(int index) {
  return index >= 0 && index < static_cast<int>(skins.size()) ? &skins[static_cast<size_t>(index)] : nullptr;
}

const Skin* PlayerSkin::SkinAt(int index) const {
  return index >= 0 && index < static_cast<int>(skins.size()) ? &skins[static_cast<size_t>(index)] : nullptr;
}

int PlayerSkin::IndexOf(const Skin* skin) const {
  for (size_t i = 0; i < skins.size(); ++i) {
    if (&skins[i] == skin) return static_cast<int>(i);
  }
  return -1;
}

void PlayerSkin::SetSkin(Skin* newSkin) {
  const int index = IndexOf(newSkin);
  ROMP_ASSERT(newSkin == nullptr || index >= 0, "SetSkin takes one of this switcher's own skins");
  // Hiding comes before showing, so a part listed by both skins ends up active.
  if (Skin* worn = CurrentSkin()) {
    for (const Ref<SceneObject>& part : worn->parts) {
      if (part) part->SetActive(false);
    }
  }
  // The worn parts are hidden by now but currentSkin is kept, so SetSkin(CurrentSkin()) brings
  // them back.
  if (index < 0) return;
  for (const Ref<SceneObject>& part : newSkin->parts) {
    if (part) part->SetActive(true);
  }
  if (animator) animator->SetAvatar(newSkin->avatar);
  currentSkin = index;
}

}  // namespace romp
