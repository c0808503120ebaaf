/*
 * Plays a timed input script against the game's menu scene and checks that the first tap opens the
 * profile pop-up and the second closes it.
 */
#include <gtest/gtest.h>
#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/UiModule.h"
#include "game/content/Scenes.h"
#include "game/frontend/Menu.h"
#include "support/TestWorld.h"
namespace romp {
TEST(MenuDebug, Taps) {
  MemoryStore store;
  DeviceStore::Set(&store);
  UiModule::RegisterScriptActions();
  Input::Get().Reset();
  {
  // The inner block destroys the world before the store it runs on is unset.
  test::TestWorld world;
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  auto parsed = ScriptParser::Parse("0.5 tap-ui MenuCanvas/MainPage/ProfileButton\n1.0 tap-ui MenuCanvas/ProfilePopUp/Panel/CloseButton\n1.5 quit\n", "t.txt");
  ASSERT_TRUE(parsed.ok);
  ScriptRunner::Install(world.loop, std::move(parsed.script));
  UiModule::Install(world.loop);
  RegisterGameScenes(world.scenes);
  world.scenes.LoadScene("Menu");
  // Stops between the two taps: the one at 0.5 s has landed, the one at 1.0 s has not yet closed
  // the pop-up.
  world.loop.Run(RunLimits{60, -1.0});
  EXPECT_TRUE(Menu::Instance->profilePopUp->ActiveSelf());
  world.loop.Run(RunLimits{200, -1.0});
  EXPECT_FALSE(Menu::Instance->profilePopUp->ActiveSelf());
  }
  DeviceStore::Set(nullptr);
  Input::Get().Reset();
}
}
