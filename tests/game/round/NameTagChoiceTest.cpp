// Which name tags the player's choice in the settings leaves on screen.
#include "game/round/NameTagChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace romp {
namespace {

using Tags = Settings::NameTags;

TEST(NameTagChoice, AllKeepsTheRuleNearbyThePlayerAndFiveNearestOffNone) {
  // Eight bots and the player's tag last; bot 3 is off screen (behind the camera or hidden).
  const std::vector<bool> rule = {true, true, true, false, true, true, true, true, true};
  const std::vector<float> distance = {30, 4, 12, 1, 8, 8, 50, 2, 90};
  const struct Case {
    const char* name;
    Tags choice;
    std::vector<bool> rule;
    std::vector<float> distance;
    size_t player;
    std::vector<bool> expected;
  } cases[] = {
      {"all is the rule", Tags::All, rule, distance, 8, rule},
      // Nearest shown: 7 (2 m), 1 (4), 4 and 5 (8, in list order), 2 (12); bot 3 nearer still but hidden.
      {"nearby", Tags::Nearby, rule, distance, 8, {false, true, true, false, true, true, false, true, true}},
      {"off", Tags::Off, rule, distance, 8, std::vector<bool>(9, false)},
      // The player's tag is kept however far, and follows its own rule.
      {"nearby keeps a far player", Tags::Nearby, {true, true, true}, {1, 2, 500}, 2, {true, true, true}},
      {"nearby, the player hidden", Tags::Nearby, {true, false}, {1, 1}, 1, {true, false}},
      // Equally near: the earlier ones.
      {"nearby ties",
       Tags::Nearby,
       std::vector<bool>(8, true),
       std::vector<float>(8, 5.0f),
       7,
       {true, true, true, true, true, false, false, true}},
      {"none", Tags::Nearby, {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameTagChoice::Shown(c.choice, c.rule, c.distance, c.player), c.expected);
  }
}

}  // namespace
}  // namespace romp
