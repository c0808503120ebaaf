/*
 * Reads the pixels of each game icon back from the shared texture to check that it is really
 * drawn, shaded and clear of its corner.
 */
#include "game/art/GameSprites.h"

#include <gtest/gtest.h>

#include <string>

#include "support/SpriteInk.h"

namespace romp {
namespace {

TEST(GameSprites, EveryIconIsDrawnShadedInItsOwnColours) {
  const Sprites& set = GameSprites::Set();
  ASSERT_TRUE(set.Texture());
  // The whole list in order, so adding, dropping or renaming an icon needs a change here too.
  EXPECT_EQ(set.Names(), (std::vector<std::string>{"coin", "crown", "gem", "lock", "star", "trophy"}));
  for (const std::string& name : set.Names()) {
    const test::SpriteInk ink = test::ReadInk(*set.Texture(), *set.Find(name));
    EXPECT_GT(ink.opaque, ink.area / 10) << name;
    EXPECT_EQ(ink.cornerAlpha, 0) << name << ": the top-left pixel is outside the shape";
    // Coloured icons are shaded, not flat shapes waiting for a tint.
    EXPECT_GT(ink.colours.size(), 40u) << name;
  }
  EXPECT_EQ(GameSprites::Coin(), set.Find("coin"));
  EXPECT_FALSE(GameSprites::Find("panel")) << "the UI's panels stay in the UI's set";
}

}  // namespace
}  // namespace romp
