/*
 * Binds a small tree of scene objects to an avatar by name, then checks that poses move the bound
 * bones relative to their rest and that missing bones are passed over. A fixture builds the tree
 * and binds it once the transforms are set, so those transforms are the rest pose. Tests fill in a
 * pose by limb and read the result from the scene objects.
 */
#include "engine/animation/Avatar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation/Pose.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A limb's value is also its index in kLimbNames, so the two have to be kept in the same order.
enum class Limb : std::uint8_t { Hips, Tail, Fin };
constexpr std::array<std::string_view, 3> kLimbNames = {"Hips", "Tail", "Fin"};

// Thing -> Hips -> {Tail, Stray}; no object is called Fin.
struct LimbWorld {
  LimbWorld() {
    world.Load("Limbs", [&](Scene& s) {
      SceneObject& root = s.CreateObject("Thing");
      hips = &s.CreateObject("Hips", &root);
      hips->GetTransform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
      tail = &s.CreateObject("Tail", hips);
      tail->GetTransform().localPosition = Vec3(0.0f, 0.0f, -0.5f);
      tail->GetTransform().localScale = Vec3(2.0f);
      s.CreateObject("Stray", hips);
      // Tail lies two levels below the root, so the search has to go deeper than direct children.
      // The result counts the names found: two of three here, with Stray ignored because no name
      // asks for it.
      bound = avatar.BindByName(root.GetTransform(), kLimbNames);
    });
  }
  test::TestWorld world;
  Avatar avatar;
  SceneObject* hips = nullptr;
  SceneObject* tail = nullptr;
  int bound = 0;
};

TEST(Avatar, BindsNamedObjectsAsTheBoneOfTheirIndex) {
  LimbWorld w;
  EXPECT_EQ(w.bound, 2);
  EXPECT_EQ(w.avatar.Get(Limb::Hips), &w.hips->GetTransform());
  EXPECT_EQ(w.avatar.Get(Limb::Tail), &w.tail->GetTransform());
  EXPECT_EQ(w.avatar.Get(Limb::Fin), nullptr);
  EXPECT_EQ(w.avatar.Bones().size(), 2u);

  // Binding an id again replaces its bone.
  w.avatar.Bind(Limb::Tail, w.hips->GetTransform());
  // The size stays at 2 because the new binding takes the place of the old one, even though both
  // limbs now share one transform.
  EXPECT_EQ(w.avatar.Bones().size(), 2u);
  EXPECT_EQ(w.avatar.Get(Limb::Tail), &w.hips->GetTransform());
}

TEST(Avatar, PosesAreOffsetsFromTheRestPose) {
  LimbWorld w;
  Pose pose;
  pose[Limb::Tail].position = Vec3(0.0f, 0.25f, 0.0f);
  pose[Limb::Tail].scale = Vec3(0.5f);
  pose.SetRotation(Limb::Hips, Vec3(0.0f, 90.0f, 0.0f));
  pose[Limb::Fin].position = Vec3(9.0f);  // no such bone: nothing to move

  w.avatar.ApplyPose(pose);
  const Transform& tail = w.tail->GetTransform();
  // Position is added to rest and scale multiplies it: z keeps its -0.5 while y gains 0.25, and 2
  // * 0.5 gives 1.
  EXPECT_EQ(tail.localPosition, Vec3(0.0f, 0.25f, -0.5f));
  EXPECT_EQ(tail.localScale, Vec3(1.0f));
  EXPECT_LT(Angle(w.hips->GetTransform().localRotation, Euler(0.0f, 90.0f, 0.0f)), 0.01f);
  // The pose only rotated Hips, so its default offset must leave the position at rest.
  EXPECT_EQ(w.hips->GetTransform().localPosition, Vec3(0.0f, 1.0f, 0.0f));

  w.avatar.RestorePose();
  EXPECT_EQ(tail.localPosition, Vec3(0.0f, 0.0f, -0.5f));
  EXPECT_EQ(tail.localScale, Vec3(2.0f));
  EXPECT_LT(Angle(w.hips->GetTransform().localRotation, kIdentityQuat), 0.01f);
}

TEST(Avatar, ADestroyedBoneReadsAsUnbound) {
  LimbWorld w;
  w.world.scenes.Destroy(w.tail);
  // The step lets the world carry out the destruction before the avatar is asked.
  w.world.Step();
  EXPECT_EQ(w.avatar.Get(Limb::Tail), nullptr);
  Pose pose;
  pose[Limb::Tail].position = Vec3(1.0f);
  w.avatar.ApplyPose(pose);  // skips the missing bone
  EXPECT_EQ(w.avatar.Get(Limb::Hips), &w.hips->GetTransform());
}

}  // namespace
}  // namespace romp
