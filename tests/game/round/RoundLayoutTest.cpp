// The round on a phone, held upright and on its side (and on the desktop): the touch HUD while the count
// runs and in play, and the pause menu, each with every control whole on the screen and none covering
// another.
#include <gtest/gtest.h>

#include "game/round/PauseMenu.h"
#include "game/round/RoundFixture.h"
#include "support/Layout.h"

namespace romp {
namespace {

class RoundLayout : public ::testing::TestWithParam<test::Screen> {};

TEST_P(RoundLayout, TheTouchHudAndThePauseMenuShowTheirControlsWholeAndApart) {
  const test::Screen s = GetParam();
  test::RoundSetup setup;
  setup.touch = true;
  test::RoundWorld w(setup);
  w.world.platform.SetScreen({s.width, s.height, 60, 2.0f});
  const Vec2 screen(float(s.width), float(s.height));
  Scene& scene = w.world.Active();
  auto problems = [&](std::initializer_list<const char*> canvases) {
    std::vector<const SceneObject*> roots;
    for (const char* c : canvases) roots.push_back(scene.Find(c));
    return test::Problems(roots, screen);
  };
  w.StepSeconds(setup.flightSeconds + 1.0f);  // the count is up
  EXPECT_EQ(problems({"GameCanvas", "PauseCanvas"}), "") << "the count at " << s.name;
  w.StepToGo();
  w.StepSeconds(1.0f);
  EXPECT_EQ(problems({"GameCanvas", "PauseCanvas"}), "") << "play at " << s.name;
  w.round.pause->Pause();
  w.StepSeconds(1.0f);
  ASSERT_TRUE(w.round.pause->IsOpen());
  EXPECT_EQ(problems({"PauseCanvas"}), "") << "the pause menu at " << s.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, RoundLayout, ::testing::ValuesIn(test::kPhoneScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace romp
