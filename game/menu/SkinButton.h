#pragma once
// One tile of the menu's skin grid: the skin's icon, name and rarity over its rarity's background, a
// status mark (the check of the worn skin, the lock of a skin not owned) and a selection marker shown on
// the tile being previewed. Every tile is a copy of the menu's tile template, whose button calls Select.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Skin.h"

namespace romp {

class SkinButton : public Behaviour {
 public:
  Ref<Text> typeText;         // Text("legendary") or Text("common")
  Ref<Image> icon;            // the skin's picture
  Ref<Image> background;      // the rarity's tile background
  Ref<Text> nameText;         // the skin's name, as written
  Ref<Image> state;           // check mark, lock, or hidden
  Ref<SceneObject> selector;  // shown on the previewed tile

  // The skin the tile stands for (a copy of the menu character's entry; look it up by id to dress).
  const Skin& GetSkin() const { return skin_; }
  void SetSkin(const Skin& skin) { skin_ = skin; }

  // Previews the tile's skin on the menu character.
  void Select();

 private:
  Skin skin_;
};

}  // namespace romp
