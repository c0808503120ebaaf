/*
 * Passes a tile to the menu for preview, if one exists.
 */
#include "game/menu/SkinButton.h"

#include "game/menu/Menu.h"

namespace romp {

void SkinButton::Select() {
  if (Menu* menu = Menu::Instance.Get()) menu->PreviewSkin(this);
}

}  // namespace romp
