/*
 * Runs the skin parade scene for 60 steps, then checks that characters and icons match the skin
 * catalogue in number and that the runners have settled.
 */
#include "game/menu/SkinParadeScene.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerSkin.h"
#include "game/art/SkinCatalogue.h"
#include "game/menu/SkinIcons.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(SkinParade, LinesUpOneCharacterPerSkinStandingOnTheSteps) {
  test::TestWorld world;
  world.Load("SkinParade", BuildSkinParade);
  world.Step(60);
  std::set<std::string> worn;
  int characters = 0;
  for (PlayerSkin* skin : world.Active().FindAll<PlayerSkin>()) {
    ++characters;
    ASSERT_NE(skin->CurrentSkin(), nullptr);
    worn.insert(skin->CurrentSkin()->id);
    const Rigidbody* body = skin->Owner().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(glm::length(body->Velocity()), 0.01f) << skin->CurrentSkin()->id << " is not standing still";
    // A body can also come to rest below its step, so low speed alone is not enough.
    EXPECT_GT(body->Position().y, -0.01f) << skin->CurrentSkin()->id << " fell through its step";
  }
  EXPECT_EQ(characters, static_cast<int>(SkinCatalogue().size()));
  // The set holds distinct ids, so with the equal character count above it shows that no two
  // characters wear the same skin.
  EXPECT_EQ(worn.size(), SkinCatalogue().size());
  const SkinIcons* icons = world.Active().FindFirst<SkinIcons>();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->Count(), characters);
}

}  // namespace
}  // namespace romp
