/*
 * Asks the live ownership record about the skin's id; without one, the skin reads as locked.
 */
#include "game/core/Skin.h"

#include "game/core/SkinOwnership.h"

namespace romp {

bool Skin::IsUnlocked() const {
  SkinOwnership* owner = SkinOwnership::Instance.Get();
  return owner && owner->OwnsSkin(id);
}

}  // namespace romp
