#pragma once
// The plain race course: the round driver as it is, nothing added.
#include "game/round/Minigame.h"

namespace romp {

class Run : public Minigame {};

}  // namespace romp
