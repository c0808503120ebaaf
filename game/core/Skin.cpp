/*
 * Looks the skin's id up in the live saved record; without a save manager every skin counts as
 * locked.
 */
#include "game/core/Skin.h"

#include <algorithm>

#include "game/session/SaveManager.h"

namespace romp {

bool Skin::IsUnlocked() const {
  SaveManager* save = SaveManager::Instance.Get();
  if (!save) return false;
  const auto& owned = save->saveData.unlockedSkins;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace romp
