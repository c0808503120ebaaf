#include "game/round/Minigame.h"

namespace romp {

Ref<Minigame> Minigame::Instance;

}  // namespace romp
