/*
 * Checks that a character wears one skin at a time by counting which part objects are active, and
 * that skins are looked up and unlocked by id. The skin fixture holds three skins of two hidden
 * parts, and the tests switch between them through pointers into the component's own list. The
 * unlock test also depends on a save manager held in static state, which it clears before and
 * after. A separate test records the local positions of a small set of bones.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/characters/GetRagdollPosEditor.h"
#include "game/characters/PlayerSkin.h"
#include "game/session/SaveManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct SkinWorld {
  test::TestWorld world;
  PlayerSkin* skin = nullptr;
  std::vector<SceneObject*> parts;  // two per skin

  SkinWorld() {
    world.Load("Skins", [&](Scene& s) {
      SceneObject& c = s.CreateObject("character");
      skin = &c.AddComponent<PlayerSkin>();
      for (const char* id : {"red", "blue", "red"}) {  // the second "red" duplicates the first
        Skin k;
        k.id = id;
        k.name = std::string("Skin ") + id;
        k.avatar = std::make_shared<Avatar>();
        for (int p = 0; p < 2; ++p) {
          SceneObject& part = s.CreateObject(std::string(id) + "-part", &c);
          // Parts start hidden, so any part found active later was shown by SetSkin.
          part.SetActive(false);
          parts.push_back(&part);
          k.parts.emplace_back(&part);
        }
        // The list is complete once loading ends; the tests take addresses of its elements, which
        // growing the vector could invalidate.
        skin->skins.push_back(std::move(k));
      }
    });
  }
  // Parts are stored in skin order, so skin 1 owns entries 2 and 3. Both must be active for the
  // skin to count as shown.
  bool Shown(int skinIndex) const {
    return parts[skinIndex * 2]->ActiveSelf() && parts[skinIndex * 2 + 1]->ActiveSelf();
  }
  int ShownCount() const {
    int n = 0;
    for (auto* p : parts) n += p->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST(PlayerSkin, SwitchingShowsExactlyTheWornSkin) {
  SkinWorld w;
  EXPECT_EQ(w.ShownCount(), 0);
  w.skin->SetSkin(&w.skin->skins[0]);
  EXPECT_TRUE(w.Shown(0));
  w.skin->SetSkin(&w.skin->skins[1]);
  EXPECT_TRUE(w.Shown(1));
  // Two active parts in total, both belonging to skin 1, leave none over from skin 0.
  EXPECT_EQ(w.ShownCount(), 2);
  EXPECT_EQ(w.skin->CurrentSkin(), &w.skin->skins[1]);
}

TEST(PlayerSkin, NoneHidesButKeepsTheCurrentSkinAndTheSameSkinShowsAgain) {
  SkinWorld w;
  w.skin->SetSkin(&w.skin->skins[1]);
  // A null skin hides the parts but does not clear the current skin, which is what lets the next
  // call bring the same one back.
  w.skin->SetSkin(nullptr);
  EXPECT_EQ(w.ShownCount(), 0);
  EXPECT_EQ(w.skin->CurrentSkin(), &w.skin->skins[1]);
  w.skin->SetSkin(w.skin->CurrentSkin());  // re-applying the current skin shows it
  EXPECT_TRUE(w.Shown(1));
  w.skin->SetSkin(w.skin->CurrentSkin());  // and stays visible when it was already shown
  EXPECT_TRUE(w.Shown(1));
}

TEST(PlayerSkin, SetSkinGivesTheAnimatorTheSkinsAvatar) {
  SkinWorld w;
  Animator& animator = w.skin->Owner().AddComponent<Animator>();
  w.skin->animator = &animator;
  w.skin->SetSkin(&w.skin->skins[1]);
  EXPECT_EQ(animator.GetAvatar(), w.skin->skins[1].avatar.get());
  w.skin->SetSkin(nullptr);
  // Hiding the skin leaves the avatar in place, so the animator is not left without one.
  EXPECT_EQ(animator.GetAvatar(), w.skin->skins[1].avatar.get());
}

TEST(PlayerSkin, GetSkinByIdFindsTheFirstExactMatch) {
  SkinWorld w;
  // Comparing addresses tells the first "red" from its duplicate at index 2, which has the same
  // id.
  EXPECT_EQ(w.skin->GetSkinByID("red"), &w.skin->skins[0]);
  EXPECT_EQ(w.skin->GetSkinByID("blue"), &w.skin->skins[1]);
  EXPECT_EQ(w.skin->GetSkinByID("Blue"), nullptr);
  EXPECT_EQ(w.skin->GetSkinByID(""), nullptr);
  w.skin->SetSkin(&w.skin->skins[0]);
  w.skin->SetSkin(w.skin->GetSkinByID("nope"));  // hides the current skin, shows nothing
  EXPECT_EQ(w.ShownCount(), 0);
}

TEST(PlayerSkin, UnlockedOnlyOnceTheSavedListHasTheId) {
  SkinWorld w;
  // The instance is static and may still point at a manager from another test, so it is cleared to
  // get the case with no manager.
  SaveManager::Instance.Reset();
  EXPECT_FALSE(w.skin->skins[1].IsUnlocked());  // no save manager at all
  SceneObject& o = w.world.Active().CreateObject("save");
  SaveManager& save = o.AddComponent<SaveManager>();
  // Adding the component is enough to register it; the checks below would mean nothing if another
  // manager were answering.
  ASSERT_EQ(SaveManager::Instance.Get(), &save);
  save.saveData.unlockedSkins = {"green"};
  EXPECT_FALSE(w.skin->skins[1].IsUnlocked());
  save.saveData.unlockedSkins = {"blue", "green"};
  EXPECT_TRUE(w.skin->skins[1].IsUnlocked());
  SaveManager::Instance.Reset();
}

TEST(GetRagdollPosEditor, RecordsLocalPosesInTheSkinsForm) {
  test::TestWorld world;
  GetRagdollPosEditor* rec = nullptr;
  std::vector<Rigidbody*> bones;
  world.Load("R", [&](Scene& s) {
    SceneObject& root = s.CreateObject("root");
    for (int i = 0; i < 3; ++i) {
      SceneObject& b = s.CreateObject("bone", &root);
      b.GetTransform().localPosition = Vec3(static_cast<float>(i), 1, 0);
      bones.push_back(&b.AddComponent<Rigidbody>());
      // Kinematic bodies are not pulled down by gravity, so the step before the recording leaves
      // the bones at the positions set above.
      bones.back()->SetKinematic(true);
    }
    rec = &root.AddComponent<GetRagdollPosEditor>();
  });
  EXPECT_EQ(rec->ragdollsStartPos.size(), 9u);
  rec->transforms.assign(bones.begin(), bones.end());
  // The list starts with nine entries; validation resizes it to match the three transforms just
  // assigned.
  rec->OnValidate();
  ASSERT_EQ(rec->ragdollsStartPos.size(), 3u);
  world.Step();
  EXPECT_EQ(rec->ragdollsStartPos[2], Vec3(2, 1, 0));
}

}  // namespace
}  // namespace romp
