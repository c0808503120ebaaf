// Every page of the menu and its settings on a phone, held upright and on its side (and on the desktop):
// each control lies whole on the screen and none covers another.
#include <gtest/gtest.h>

#include <string>

#include "game/menu/MenuFixture.h"
#include "support/Layout.h"

namespace romp {
namespace {

using test::Problems;
using test::Screen;

class MenuLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(MenuLayout, EveryPageShowsItsControlsWholeAndApart) {
  const Screen s = GetParam();
  test::MenuWorld w(test::Record(1000, 0));
  w.world.platform.SetScreen({s.width, s.height, 60, 2.0f});
  const Vec2 screen(float(s.width), float(s.height));
  Menu& m = w.menu();
  auto check = [&](const char* page, const Ref<SceneObject>& shown) {
    w.Settle();
    ASSERT_TRUE(w.Shown(shown)) << page;
    const SceneObject* wallet = m.wallet && m.wallet->ActiveInHierarchy() ? m.wallet.Get() : nullptr;
    EXPECT_EQ(Problems({shown.Get(), wallet}, screen), "") << page << " at " << s.name;
  };
  check("main page", m.mainPage);
  m.OpenProfile(true);
  check("profile pop-up", m.profilePopUp);
  m.OpenProfile(false);
  m.SkinPage();
  check("skin page", m.skinPage);
  m.StorePage();
  check("store page", m.storePage);
  m.Back();
  m.Back();
  w.Settle();
  ASSERT_TRUE(w.Shown(m.mainPage));
  w.Tap("MenuCanvas/MainPage/SettingsButton");
  check("settings", Ref<SceneObject>(w.Find("MenuCanvas/SettingsPage")));
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::ValuesIn(test::kPhoneScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace romp
