/*
 * Tests that icons are drawn when asked for, one texture per catalogue skin, and that the drawing
 * leaves no studio objects behind. The first test follows texture handles through a redraw and the
 * destruction of their owner. The second installs a NullRenderer before the world exists and
 * expects the star placeholder for each skin, with no textures created.
 */
#include "game/menu/SkinIcons.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/CharacterPrefab.h"
#include "game/art/GameSprites.h"
#include "game/art/SkinCatalogue.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

TEST(SkinIcons, OneIconPerSkinAndThePortraitSittingLeavesNothingBehind) {
  test::TestWorld world;
  SkinIcons* icons = nullptr;
  world.Load("Icons", [&](Scene& s) {
    icons = &s.CreateObject("Icons").AddComponent<SkinIcons>();
    icons->size = 64;
  });
  world.Step();
  const int count = static_cast<int>(SkinCatalogue().size());
  ASSERT_EQ(icons->Count(), count);
  // Checked before the first IconTexture call, because asking for a texture is what gets an icon
  // drawn.
  for (int i = 0; i < count; ++i) EXPECT_FALSE(icons->Drawn(i)) << "nothing asked for icon " << i;
  Renderer& renderer = Renderer::Current();
  std::set<uint32_t> textures;
  for (int i = 0; i < count; ++i) {
    const TextureHandle t = icons->IconTexture(i);
    ASSERT_TRUE(t.Valid()) << i;
    EXPECT_TRUE(textures.insert(t.id).second) << "icon " << i << " shares a texture";
    EXPECT_EQ(renderer.TextureSize(t).width, 64);
    EXPECT_EQ(renderer.TextureSize(t).height, 64);
  }
  // Valid indices run from 0 to count - 1; one step past either end gives an invalid handle, not
  // the nearest icon.
  EXPECT_FALSE(icons->IconTexture(-1).Valid());
  EXPECT_FALSE(icons->IconTexture(count).Valid());
  for (int i = 0; i < count; ++i) EXPECT_TRUE(icons->Drawn(i)) << i;
  world.Step();

  // The sitter and its camera are gone, and nothing drawable is left on the icon layer.
  EXPECT_EQ(world.Active().Find("SkinIconStudio"), nullptr);
  for (const MeshRenderer* r : world.Active().FindAll<MeshRenderer>(true)) {
    EXPECT_NE(r->Owner().Layer(), SkinIcons::kIconLayer) << r->Owner().name;
  }
  // The one root left is the Icons object made by the builder above.
  EXPECT_EQ(world.Active().RootObjects().size(), 1u);

  // Drawing again replaces the icons rather than adding to them; destroying the icons frees them.
  const TextureHandle first = icons->IconTexture(0);
  icons->Render();
  world.Step();
  EXPECT_EQ(icons->Count(), count);
  // A freed handle reports a width of 0, where a live icon here reports 64.
  EXPECT_EQ(renderer.TextureSize(first).width, 0) << "the earlier picture was freed";
  // Taken while the component still exists, since it cannot be asked for a handle once its owner
  // is destroyed.
  const TextureHandle again = icons->IconTexture(0);
  world.scenes.Destroy(&icons->Owner());
  world.Step();
  EXPECT_EQ(renderer.TextureSize(again).width, 0);
}

TEST(SkinIcons, EverySkinGetsAnIconSpriteAndHeadlessRunsAPlaceholder) {
  NullRenderer renderer;
  Renderer::SetCurrent(&renderer);
  {
    test::TestWorld world;
    SkinIcons* icons = nullptr;
    PlayerSkin* skins = nullptr;
    // Counted before the scene loads, so that a texture added while the icons are built or
    // assigned shows up in the final comparison.
    const size_t textures = renderer.TextureCount();
    world.Load("IconSprites", [&](Scene& s) {
      icons = &s.CreateObject("Icons").AddComponent<SkinIcons>();
      icons->size = 32;
      skins = BuildCharacter(s).skin;
    });
    icons->AssignTo(*skins);
    world.Step(3);
    ASSERT_EQ(skins->skins.size(), SkinCatalogue().size());
    for (const Skin& skin : skins->skins) {
      ASSERT_NE(skin.sprite, nullptr) << skin.id;
      EXPECT_EQ(skin.sprite, GameSprites::Star()) << skin.id;  // nothing is drawn headless
    }
    // Nor is anything made for the portraits: no render targets.
    EXPECT_EQ(renderer.TextureCount(), textures);
  }
  Renderer::SetCurrent(nullptr);
}

}  // namespace
}  // namespace romp
