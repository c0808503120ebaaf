/*
 * Runs the character sandbox and follows its SkinCycler through one full round of the catalogue
 * and back to the first skin. At each change the cycler's index, the PlayerSkin's current skin,
 * the visible parts and the animator's avatar have to agree. One frame later the body bone must
 * have left its rest scale, which shows that the animation drives the new skin's bones.
 */
#include "game/courses/CharacterSandboxScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerSkin.h"
#include "game/core/RunnerBone.h"
#include "game/characters/CharacterPrefab.h"
#include "game/art/SkinCatalogue.h"
#include "game/characters/SkinCycler.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Every part of every skin is on exactly when its skin is the one shown.
::testing::AssertionResult ShowsOnly(const PlayerSkin& skin, int shown) {
  // Stops at the first part that is wrong, so the message names one skin and one part; a part that
  // no longer exists is a failure too.
  for (size_t i = 0; i < skin.skins.size(); ++i) {
    for (const Ref<SceneObject>& part : skin.skins[i].parts) {
      if (!part) return ::testing::AssertionFailure() << skin.skins[i].id << " lost a part";
      const bool wanted = static_cast<int>(i) == shown;
      if (part->ActiveInHierarchy() != wanted) {
        return ::testing::AssertionFailure()
               << skin.skins[i].id << " part " << part->name << (wanted ? " hidden" : " showing") << " while "
               << skin.skins[static_cast<size_t>(shown)].id << " is worn";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(CharacterSandbox, TriesOnEverySkinInTurnAndStartsOverAfterTheLast) {
  test::TestWorld world;
  world.Load("CharacterSandbox", [](Scene& s) { BuildCharacterSandbox(s, 0.1f); });
  SceneObject* root = world.Active().Find("Character");
  ASSERT_NE(root, nullptr);
  const CharacterParts c = FindCharacterParts(*root);
  SkinCycler* cycler = root->GetComponent<SkinCycler>();
  ASSERT_TRUE(c.skin && c.animator && cycler);
  const int count = static_cast<int>(SkinCatalogue().size());
  ASSERT_EQ(static_cast<int>(c.skin->skins.size()), count);
  EXPECT_EQ(c.skin->CurrentSkin(), nullptr) << "dressed by the cycler, not the builder";

  std::vector<int> order;
  // Matches no index and not -1 either, so the first value the cycler shows is taken as a change.
  int last = -2;
  // Ends once the round is complete or the frames run out, so a stuck cycler fails the comparison
  // below instead of hanging. With 3 skins it runs at most 60 passes and stops at 4 entries: 0, 1,
  // 2, 0.
  for (int frame = 0; frame < 12 * (count + 2) && static_cast<int>(order.size()) <= count; ++frame) {
    world.Step();
    const int shown = cycler->Shown();
    if (shown == last) continue;
    last = shown;
    order.push_back(shown);
    // Must hold before the index is used: a negative value cast to size_t would read far outside
    // the list.
    ASSERT_GE(shown, 0);
    const Skin& worn = c.skin->skins[static_cast<size_t>(shown)];
    EXPECT_EQ(c.skin->CurrentSkin(), &worn);
    EXPECT_TRUE(ShowsOnly(*c.skin, shown));
    EXPECT_EQ(c.animator->GetAvatar(), worn.avatar.get()) << worn.id;
    // The animator poses the new skin's bones: after a frame they are off their rest pose.
    world.Step();
    const Avatar::Bone* body = worn.avatar->Find(RunnerBone::Body);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->object->GetTransform().localScale, body->restScale) << worn.id << " is not breathing";
  }
  std::vector<int> expected;
  for (int i = 0; i < count; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(order, expected);
  EXPECT_NEAR(c.root->GetTransform().Position().y, 0.0f, 0.01f) << "standing on the floor all along";
}

}  // namespace
}  // namespace romp
