/*
 * Checks that a skin's locked state is answered by whichever owner currently holds the static
 * SkinOwnership instance. A plain list stands in as owner first, then two save managers compete
 * for the place. Because the instances are static, the tests reset them before creating an owner,
 * or one left by an earlier test could answer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/core/Skin.h"
#include "game/core/SkinOwnership.h"
#include "game/session/SaveManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// An owner that is not the save manager: a skin asks whichever owner has set itself.
class ListOwner : public SkinOwnership {
 public:
  // The transparent comparison lets find take a string_view without building a string.
  std::set<std::string, std::less<>> owned;
  void OnCreate() override { Instance = this; }
  bool OwnsSkin(std::string_view id) const override { return owned.find(id) != owned.end(); }
};

Skin SkinWithId(const char* id) {
  Skin s;
  s.id = id;
  return s;
}

TEST(SkinOwnership, ASkinAsksTheOwnerThatSetItselfAndIsLockedOnceItIsGone) {
  test::TestWorld w;
  SkinOwnership::Instance.Reset();
  const Skin blue = SkinWithId("blue");
  EXPECT_FALSE(blue.IsUnlocked());  // nobody listening: locked, nothing breaks
  w.Load("Owners", [](Scene&) {});
  SceneObject& o = w.Active().CreateObject("owner");
  ListOwner& owner = o.AddComponent<ListOwner>();
  owner.owned = {"blue"};
  EXPECT_TRUE(blue.IsUnlocked());
  EXPECT_FALSE(SkinWithId("red").IsUnlocked());
  Destroy(&o);
  // The step lets the destruction go through before the skin asks again.
  w.Step();
  EXPECT_FALSE(blue.IsUnlocked());
}

TEST(SkinOwnership, TheSaveManagerThatClaimsTheRecordAnswersAndACopyDoesNot) {
  test::TestWorld w;
  SaveManager::Instance.Reset();
  SkinOwnership::Instance.Reset();
  w.Load("Saves", [](Scene&) {});
  SaveManager& first = w.Active().CreateObject("save").AddComponent<SaveManager>();
  first.saveData.unlockedSkins = {"blue"};
  // Created second, while the first already holds the instance; its red must therefore not unlock
  // anything.
  SaveManager& copy = w.Active().CreateObject("save copy").AddComponent<SaveManager>();
  copy.saveData.unlockedSkins = {"red"};
  EXPECT_EQ(SkinOwnership::Instance.Get(), &first);
  EXPECT_TRUE(SkinWithId("blue").IsUnlocked());
  EXPECT_FALSE(SkinWithId("red").IsUnlocked());
  SaveManager::Instance.Reset();
  SkinOwnership::Instance.Reset();
}

}  // namespace
}  // namespace romp
