#include "game/frontend/Balance.h"

#include <algorithm>
#include <limits>

namespace romp {

int32_t AddToBalance(int32_t balance, int64_t amount) {
  // In 64 bits the sum of any count and any reward the game pays cannot overflow.
  const int64_t sum = int64_t(balance) + std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace romp
