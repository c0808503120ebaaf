#pragma once
// A bot's identity for one tournament: its name and skin, and the id the tournament gave it when it
// entered. The tournament's roster keeps the entries; a bot holds a copy, and the ceremony takes a bot
// out of the roster by its id.
#include <cstdint>
#include <string>

namespace romp {

struct Profile {
  std::string name;  // the bot's display name, from the round driver's name pool
  int32_t skin = 0;  // index into a runner's skin list
  int32_t id = 0;    // given by the tournament, never reused within a run; 0 for no entry of a roster

  friend bool operator==(const Profile&, const Profile&) = default;
};

}  // namespace romp
