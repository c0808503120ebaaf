#include "game/characters/PlayerSkin.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace romp {

Skin* PlayerSkin::GetSkinByID(std::string_view id) {
  for (Skin& s : skins) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

int PlayerSkin::IndexOf(const Skin* skin) const {
  for (size_t i = 0; i < skins.size(); ++i) {
    if (&skins[i] == skin) return static_cast<int>(i);
  }
  return -1;
}

void PlayerSkin::SetSkin(Skin* newSkin) {
  if (currentSkin) {
    for (const Ref<SceneObject>& part : currentSkin->parts) {
      if (part) part->SetActive(false);
    }
  }
  if (!newSkin) return;
  for (const Ref<SceneObject>& part : newSkin->parts) {
    if (part) part->SetActive(true);
  }
  if (animator) animator->SetAvatar(newSkin->avatar.get());
  currentSkin = newSkin;
}

}  // namespace romp
