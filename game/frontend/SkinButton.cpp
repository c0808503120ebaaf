/*
 * Passes the tile to the current menu for previewing; does nothing without one.
 */
#include "game/frontend/SkinButton.h"

#include "game/frontend/Menu.h"

namespace romp {

void SkinButton::Select() {
  if (Menu* menu = Menu::Instance.Get()) menu->PreviewSkin(this);
}

}  // namespace romp
