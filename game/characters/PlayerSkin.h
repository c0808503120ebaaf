#pragma once
// Switches a character between the skins it carries; every runner carries the same list in the same order.
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/core/Skin.h"

namespace romp {

class Animator;

class PlayerSkin : public Behaviour {
 public:
  std::vector<Skin> skins;
  Animator* animator = nullptr;

  // The first skin with exactly this id, or null.
  Skin* GetSkinByID(std::string_view id);
  // Hides the current skin and shows newSkin; with null nothing is shown and currentSkin stays.
  void SetSkin(Skin* newSkin);
  Skin* CurrentSkin() const { return currentSkin; }
  // The index of the skin in skins, or -1.
  int IndexOf(const Skin* skin) const;

 private:
  Skin* currentSkin = nullptr;
};

}  // namespace romp
