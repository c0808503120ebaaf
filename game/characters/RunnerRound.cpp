/*
 * Gives the static round reference its single definition, shared by every includer.
 */
#include "game/characters/RunnerRound.h"

namespace romp {

Ref<RunnerRound> RunnerRound::Instance;

}  // namespace romp
