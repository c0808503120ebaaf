/*
 * Defines the one shared reference through which Skin::IsUnlocked finds the record's owner.
 */
#include "game/core/SkinOwnership.h"

namespace romp {

Ref<SkinOwnership> SkinOwnership::Instance;

}  // namespace romp
