/*
 * Loads every registered scene by name and steps it three frames, after checking that the menu
 * comes first.
 */
#include "game/menu/Scenes.h"

#include <gtest/gtest.h>

#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(GameScenes, TheGameOpensOnTheMenuAndEveryRegisteredSceneBuildsHeadless) {
  MemoryStore store;
  DeviceStore::Set(&store);
  {
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    EXPECT_EQ(world.scenes.FirstScene(), "Menu");
    for (const std::string& name : world.scenes.SceneNames()) {
      SCOPED_TRACE(name);
      Scene& scene = world.scenes.LoadScene(name);
      EXPECT_EQ(scene.Name(), name) << "built by its own builder, not the fallback";
      EXPECT_FALSE(scene.RootObjects().empty());
      world.Step(3);
    }
  }
  // The inner block has destroyed the world by now, so its scenes are gone before the store is
  // unset.
  DeviceStore::Set(nullptr);
}

}  // namespace
}  // namespace romp
