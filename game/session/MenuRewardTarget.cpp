/*
 * Defines the static Instance through which LevelManager reaches the loaded menu.
 */
#include "game/session/MenuRewardTarget.h"

namespace romp {

Ref<MenuRewardTarget> MenuRewardTarget::Instance;

}  // namespace romp
