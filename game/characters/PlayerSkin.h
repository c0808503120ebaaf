#pragma once
// Switches a character between the skins it carries; every runner carries the same list in the same order.
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "game/core/Skin.h"

namespace romp {

class PlayerSkin : public Behaviour {
 public:
  std::vector<Skin> skins;
  Ref<Animator> animator;

  // The first skin with exactly this id, or null.
  Skin* GetSkinByID(std::string_view id);
  // Hides the current skin and shows newSkin, one of skins; with null nothing is shown and the
  // current skin stays.
  void SetSkin(Skin* newSkin);
  // The skin worn now, or null; a pointer into skins, so not to be kept across a change of the list.
  Skin* CurrentSkin() { return SkinAt(currentSkin); }
  const Skin* CurrentSkin() const { return SkinAt(currentSkin); }
  // Its index in skins, or -1.
  int CurrentSkinIndex() const { return currentSkin; }
  // The skin at that index, or null out of range.
  Skin* SkinAt(int index);
  const Skin* SkinAt(int index) const;
  // The index of the skin in skins, or -1.
  int IndexOf(const Skin* skin) const;

 private:
  int currentSkin = -1;  // an index, since skins may grow and move
};

}  // namespace romp
