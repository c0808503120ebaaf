#pragma once
// A bot's identity for one tournament. Shared by reference (std::shared_ptr): the level sequence owns
// the list, each bot holds its own entry, and the ceremony removes exactly the entry a bot holds.
#include <cstdint>
#include <string>

namespace romp {

struct Profile {
  std::string name;  // the bot's display name, from the round driver's name pool
  int32_t skin = 0;  // index into a runner's skin list
};

}  // namespace romp
