#include "game/characters/CharacterPrefab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerAnimatorController.h"
#include "game/core/RunnerBone.h"
#include "game/courses/CharacterSandboxScene.h"
#include "game/art/SkinCatalogue.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// One character standing on a floor; one frame is one physics step.
struct CharacterWorld {
  test::TestWorld world{0.02f};
  CharacterParts c;

  explicit CharacterWorld(const Vec3& at = Vec3(0.0f), int skin = 0) {
    world.Load("Character", [&](Scene& s) {
      BuildShowFloor(s, Vec3(0.0f), Vec3(8.0f, 0.5f, 8.0f), Vec4(1.0f));
      CharacterOptions options;
      options.skin = skin;
      c = BuildCharacter(s, nullptr, at, Euler(0.0f, 30.0f, 0.0f), options);
    });
  }
  int64_t Steps() { return world.Active().System<PhysicsWorld>().StepCount(); }
  void StepPhysics(int64_t steps) {
    const int64_t until = Steps() + steps;
    ASSERT_TRUE(world.StepUntil([&] { return Steps() >= until; }, int(steps) * 2 + 2));
  }
};

bool IsBelow(const SceneObject& o, const SceneObject& ancestor) {
  return o.GetTransform().IsChildOf(ancestor.GetTransform());
}

// Degrees between the object's up and the world's.
float Tilt(const Transform& t) {
  return std::acos(std::clamp(glm::dot(t.Up(), Vec3(0, 1, 0)), -1.0f, 1.0f)) * 57.29578f;
}

TEST(CharacterPrefab, OffersEverythingARunnerWires) {
  CharacterWorld w;
  const CharacterParts& c = w.c;
  ASSERT_TRUE(c.root && c.body && c.mainCollider && c.groundCheck && c.animator && c.skin && c.audio &&
              c.bones);
  EXPECT_EQ(&c.body->Owner(), c.root);
  EXPECT_EQ(&c.mainCollider->Owner(), c.root);
  EXPECT_FALSE(c.body->IsKinematic());
  EXPECT_TRUE(c.body->FreezeRotation());
  EXPECT_TRUE(c.body->IsInWorld());
  EXPECT_EQ(c.root->GetComponents<Collider>().size(), 1u) << "one main collider";

  ASSERT_EQ(c.mainCollider->Material(), SlipperyMaterial());
  EXPECT_EQ(SlipperyMaterial()->friction, 0.0f);
  EXPECT_EQ(SlipperyMaterial()->frictionCombine, PhysicsMaterial::Combine::Minimum);
  // Against a floor of the default surface the runner's contact has no friction.
  const PhysicsMaterial& floor = PhysicsMaterial::Default();
  EXPECT_EQ(PhysicsMaterial::CombineValues(SlipperyMaterial()->friction, SlipperyMaterial()->frictionCombine,
                                           floor.friction, floor.frictionCombine),
            0.0f);

  EXPECT_EQ(c.animator->Controller(), RunnerAnimatorController().get());
  EXPECT_EQ(c.skin->animator, c.animator);
  ASSERT_NE(c.skin->CurrentSkin(), nullptr);
  EXPECT_EQ(c.skin->CurrentSkin()->id, SkinCatalogue()[0].id) << "wears the first skin unless told otherwise";
  EXPECT_EQ(c.animator->GetAvatar(), c.skin->CurrentSkin()->avatar.get());
}

TEST(CharacterPrefab, GroundCheckFindsTheFloorButNeverTheRunnerItself) {
  CharacterWorld w;
  w.StepPhysics(10);
  const Vec3 feet = w.c.groundCheck->Position();
  EXPECT_NEAR(feet.y - w.c.root->GetTransform().Position().y, 0.1f, 0.11f) << "at the feet";
  EXPECT_TRUE(Physics::CheckSphere(feet, kCharacterGroundCheckRadius, CharacterGroundMask()));
  EXPECT_TRUE(Physics::CheckSphere(feet, kCharacterGroundCheckRadius, Layers::Bit(kRunnerLayer)))
      << "the sphere does reach into the runner's own capsule";

  // Lifted clear of the floor, only the runner's own capsule is within reach: that is not ground.
  w.c.body->SetPosition(Vec3(0.0f, 1.5f, 0.0f));
  w.c.body->SetUseGravity(false);
  w.StepPhysics(1);
  EXPECT_FALSE(
      Physics::CheckSphere(w.c.groundCheck->Position(), kCharacterGroundCheckRadius, CharacterGroundMask()));
}

TEST(CharacterPrefab, CarriesTheWholeCatalogueEachSkinWithPartsOfItsOwn) {
  CharacterWorld w;
  const auto& catalogue = SkinCatalogue();
  const auto& skins = w.c.skin->skins;
  ASSERT_EQ(skins.size(), catalogue.size());
  std::set<const SceneObject*> seen;
  for (size_t i = 0; i < skins.size(); ++i) {
    const Skin& s = skins[i];
    EXPECT_EQ(s.id, catalogue[i].id);
    EXPECT_EQ(s.name, catalogue[i].name);
    EXPECT_EQ(s.type, catalogue[i].type);
    ASSERT_EQ(s.parts.size(), catalogue[i].pieces.size()) << s.id;
    EXPECT_EQ(s.parts.front()->GetTransform().Parent(), w.c.bones) << s.id << ": the body comes first";
    for (const Ref<SceneObject>& part : s.parts) {
      ASSERT_TRUE(part) << s.id;
      EXPECT_TRUE(seen.insert(part.Get()).second) << s.id << ": " << part->name << " is listed twice";
      EXPECT_TRUE(IsBelow(*part, w.c.bones->Owner())) << s.id << ": " << part->name;
      EXPECT_EQ(part->ActiveSelf(), i == 0) << s.id << ": " << part->name;
    }
    ASSERT_NE(s.avatar, nullptr);
    for (RunnerBone role :
         {RunnerBone::Body, RunnerBone::Head, RunnerBone::Eyes, RunnerBone::LeftArm, RunnerBone::RightArm,
          RunnerBone::LeftForeArm, RunnerBone::RightForeArm, RunnerBone::LeftLeg, RunnerBone::RightLeg}) {
      Transform* bone = s.avatar->Get(role);
      ASSERT_NE(bone, nullptr) << s.id << " " << RunnerBoneName(role);
      EXPECT_EQ(bone->Owner().name, RunnerBoneName(role));
      EXPECT_TRUE(IsBelow(bone->Owner(), *w.c.root));
    }
    EXPECT_EQ(s.avatar->Get(RunnerBone::Tail) != nullptr, catalogue[i].hasTail) << s.id;
    EXPECT_EQ(s.avatar->Get(RunnerBone::LeftEar) != nullptr, catalogue[i].hasEars) << s.id;
  }
  EXPECT_EQ(w.c.skin->GetSkinByID("common_minty"), &skins[1]);
}

TEST(CharacterPrefab, RagdollBonesRestUntilAKnockDown) {
  CharacterWorld w;
  w.StepPhysics(30);  // the animator has been posing the bones meanwhile
  std::set<const Rigidbody*> allBones;
  for (const Skin& s : w.c.skin->skins) {
    ASSERT_FALSE(s.ragdolls.empty()) << s.id;
    EXPECT_LE(s.ragdolls.size(), Skin::kMaxRagdolls) << s.id;
    ASSERT_EQ(s.joints.size(), s.ragdolls.size()) << s.id;
    ASSERT_GE(s.ragdollsStartPos.size(), s.ragdolls.size()) << s.id;
    ASSERT_GE(s.ragdollsStartRot.size(), s.ragdolls.size()) << s.id;
    std::set<const Rigidbody*> bones;
    for (const Ref<Rigidbody>& b : s.ragdolls) bones.insert(b.Get());
    EXPECT_EQ(bones.size(), s.ragdolls.size()) << s.id << ": a bone is listed twice";
    for (size_t i = 0; i < s.ragdolls.size(); ++i) {
      Rigidbody* bone = s.ragdolls[i].Get();
      ASSERT_NE(bone, nullptr);
      allBones.insert(bone);
      EXPECT_NE(bone, w.c.body);
      EXPECT_TRUE(IsBelow(bone->Owner(), *w.c.root));
      EXPECT_TRUE(bone->IsKinematic()) << s.id << " " << bone->Owner().name;
      EXPECT_FALSE(bone->IsInWorld()) << s.id << " " << bone->Owner().name;
      const auto colliders = bone->Owner().GetComponents<Collider>();
      ASSERT_FALSE(colliders.empty()) << bone->Owner().name << " has nothing to land on when it falls";
      for (const Collider* col : colliders) EXPECT_FALSE(col->Enabled()) << bone->Owner().name;
      EXPECT_EQ(bone->Owner().Layer(), kRagdollLayer);

      const CharacterJoint* joint = s.joints[i].Get();
      ASSERT_NE(joint, nullptr);
      EXPECT_EQ(&joint->Owner(), &bone->Owner()) << "joint i holds bone i";
      EXPECT_EQ(joint->ConnectedBody(), nullptr);
      EXPECT_FALSE(joint->IsActive());

      // The standing pose is the bone's rest pose, not wherever the animation has it now.
      const auto role = RunnerBoneFromName(bone->Owner().name);
      ASSERT_TRUE(role.has_value()) << bone->Owner().name;
      const Avatar::Bone* rest = s.avatar->Find(*role);
      ASSERT_NE(rest, nullptr) << s.id << " " << bone->Owner().name;
      EXPECT_LT(glm::length(s.ragdollsStartPos[i] - rest->restPosition), 1e-5f)
          << s.id << " " << bone->Owner().name;
      EXPECT_GT(std::abs(glm::dot(s.ragdollsStartRot[i], rest->restRotation)), 0.99999f)
          << s.id << " " << bone->Owner().name;
    }
  }
  EXPECT_LE(allBones.size(), Skin::kMaxRagdolls) << "every skin hangs on the same limbs";
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRagdollLayer, kRagdollLayer));
}

TEST(CharacterPrefab, StandsUprightAndStillOnAFloor) {
  const Vec3 start(1.0f, 0.02f, -0.5f);
  CharacterWorld w(start);
  std::set<const Rigidbody*> bones;
  for (const Skin& s : w.c.skin->skins) {
    for (const Ref<Rigidbody>& b : s.ragdolls) bones.insert(b.Get());
  }
  w.StepPhysics(20);  // settling onto the floor from 2 cm up
  const Vec3 settled = w.c.root->GetTransform().Position();
  float drift = 0.0f, tilt = 0.0f;
  for (int i = 0; i < 200; ++i) {
    w.StepPhysics(1);
    drift = std::max(drift, glm::length(w.c.root->GetTransform().Position() - settled));
    tilt = std::max(tilt, Tilt(w.c.root->GetTransform()));
    for (const Rigidbody* b : bones) ASSERT_FALSE(b->IsInWorld()) << b->Owner().name << " woke up";
  }
  EXPECT_NEAR(settled.y, 0.0f, 0.01f) << "the capsule's bottom stands on the floor";
  EXPECT_LT(glm::length(Vec2(settled.x - start.x, settled.z - start.z)), 0.005f);
  EXPECT_LT(drift, 0.002f) << "no jitter";
  EXPECT_LT(tilt, 0.01f);
  EXPECT_LT(glm::length(w.c.body->Velocity()), 0.01f);
  EXPECT_LT(glm::length(w.c.body->AngularVelocity()), 1e-4f);
}

TEST(CharacterPrefab, TheTemplateBuildsTheSameCharacter) {
  test::TestWorld world;
  CharacterParts c;
  world.Load("Template", [&](Scene& s) {
    SceneObject& crowd = s.CreateObject("Crowd");
    c = FindCharacterParts(CharacterTemplate().Instantiate(s, Vec3(2.0f, 3.0f, 4.0f), kIdentityQuat, &crowd));
  });
  ASSERT_TRUE(c.root && c.body && c.mainCollider && c.groundCheck && c.animator && c.skin && c.audio &&
              c.bones);
  EXPECT_EQ(c.root->GetTransform().Parent()->Owner().name, "Crowd");
  EXPECT_LT(glm::length(c.body->Position() - Vec3(2.0f, 3.0f, 4.0f)), 1e-5f);
  EXPECT_EQ(c.skin->skins.size(), SkinCatalogue().size());
  ASSERT_NE(c.skin->CurrentSkin(), nullptr);
  EXPECT_EQ(c.skin->CurrentSkin(), &c.skin->skins[0]);
  world.Step(3);
  EXPECT_LT(c.body->Position().y, 3.0f) << "a dynamic body: it falls";
}

}  // namespace
}  // namespace romp
