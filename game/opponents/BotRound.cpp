#include "game/opponents/BotRound.h"

namespace romp {

Ref<BotRound> BotRound::Instance;

}  // namespace romp
