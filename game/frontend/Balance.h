#pragma once
// Changing a coin, gem, trophy or crown count: the result stays between 0 and the largest count the
// record can hold, so no reward can wrap a balance round to a negative one.
#include <cstdint>

namespace romp {

// balance + amount (amount may be negative), kept within 0..INT32_MAX.
int32_t AddToBalance(int32_t balance, int64_t amount);

}  // namespace romp
