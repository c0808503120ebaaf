#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/CharacterJoint.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

// A kinematic torso (box, bottom at y = 4.5) and a dynamic bone (capsule hanging down from its object's
// origin), whose top reaches 0.2 m into the torso. The joint sits at the bone's origin.
struct Rig {
  Rigidbody* torso = nullptr;
  Rigidbody* bone = nullptr;
  CharacterJoint* joint = nullptr;

  Vec3 Anchor() const { return bone->GetTransform().TransformPoint(joint->anchor); }
};

Rig BuildRig(Scene& s, ReportLog& log) {
  Rig rig;
  SceneObject& torso = s.CreateObject("torso");
  torso.GetTransform().localPosition = Vec3(0, 5, 0);
  rig.torso = &torso.AddComponent<Rigidbody>();
  rig.torso->SetKinematic(true);
  torso.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  torso.AddComponent<ReportRecorder>(log);
  SceneObject& bone = s.CreateObject("bone", &torso);
  bone.GetTransform().localPosition = Vec3(0, -0.3f, 0);
  rig.bone = &bone.AddComponent<Rigidbody>();
  bone.AddComponent<CapsuleCollider>(0.1f, 1.2f, Vec3(0, -0.5f, 0));
  rig.joint = &bone.AddComponent<CharacterJoint>();
  rig.joint->twistLimit = 10;
  rig.joint->swing1Limit = 60;
  rig.joint->swing2Limit = 60;
  return rig;
}

TEST(CharacterJointTest, AttachDetachAndAttachAgainWithoutDrift) {
  ReportLog log;
  test::TestWorld world(0.02f);
  Rig rig;
  world.Load("Joint", [&](Scene& s) { rig = BuildRig(s, log); });
  const Vec3 home(0, 4.7f, 0);
  rig.joint->Attach(*rig.torso);
  ASSERT_TRUE(rig.joint->IsActive());
  EXPECT_EQ(rig.joint->ConnectedBody(), rig.torso);
  rig.bone->AddForce(Vec3(2, 0, 1), Rigidbody::ForceMode::Impulse);
  float worst = 0.0f;
  for (int i = 0; i < 150; ++i) {
    world.Step(1);
    worst = std::max(worst, glm::length(rig.Anchor() - home));
  }
  EXPECT_LT(worst, 0.03f) << "the joint holds the bone at its anchor while it swings";
  EXPECT_GT(std::fabs(rig.bone->Rotation().x) + std::fabs(rig.bone->Rotation().z), 0.01f) << "and it swung";
  EXPECT_EQ(log.Count("torso", "begin"), 0) << "linked bodies do not collide";

  rig.joint->Detach();
  EXPECT_EQ(rig.joint->ConnectedBody(), nullptr);
  EXPECT_FALSE(rig.joint->IsActive());
  world.Step(40);
  EXPECT_LT(rig.Anchor().y, home.y - 1.0f) << "detached, the bone falls";

  // Put it back a little off, and attach again several times: it returns to the same place.
  rig.bone->SetPosition(home + Vec3(0.05f, -0.05f, 0));
  rig.bone->SetRotation(kIdentityQuat);
  rig.bone->SetVelocity(Vec3(0));
  rig.bone->SetAngularVelocity(Vec3(0));
  for (int cycle = 0; cycle < 5; ++cycle) {
    rig.joint->Attach(*rig.torso);
    world.Step(60);
    rig.joint->Detach();
    world.Step(1);
  }
  rig.joint->Attach(*rig.torso);
  world.Step(100);
  const Vec3 a = rig.Anchor();
  EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z));
  EXPECT_LT(glm::length(a - home), 0.03f);
}

// Overlapping linked bodies do not push each other; once detached they do, and contacts begin.
TEST(CharacterJointTest, LinkedBodiesDoNotCollideUntilDetached) {
  ReportLog log;
  test::TestWorld world(0.02f);
  Rig rig;
  world.Load("Joint", [&](Scene& s) { rig = BuildRig(s, log); });
  rig.bone->SetUseGravity(false);
  rig.joint->Attach(*rig.torso);
  world.Step(30);
  EXPECT_EQ(log.Count("torso", "begin"), 0);
  EXPECT_LT(glm::length(rig.bone->Velocity()), 1e-3f);
  rig.joint->Detach();
  world.Step(30);
  EXPECT_GE(log.Count("torso", "begin"), 1);
  EXPECT_LT(rig.bone->Velocity().y, -0.1f) << "pushed out of the torso";
}

// The ragdoll order: joints attach while the bones are still kinematic and without colliders, then the
// bones turn dynamic with colliders on; afterwards bones go back to kinematic and the joints detach.
TEST(CharacterJointTest, RagdollSwitchingOrder) {
  ReportLog log;
  test::TestWorld world(0.02f);
  Rig rig;
  world.Load("Joint", [&](Scene& s) { rig = BuildRig(s, log); });
  Collider* boneCollider = rig.bone->Owner().GetComponent<Collider>();
  rig.bone->SetKinematic(true);
  boneCollider->SetEnabled(false);
  world.Step(5);
  EXPECT_FALSE(rig.bone->IsInWorld()) << "a kinematic body with nothing to do stays out";
  rig.joint->Attach(*rig.torso);
  EXPECT_TRUE(rig.bone->IsInWorld()) << "held in the world by its joint";
  EXPECT_FALSE(rig.joint->IsActive()) << "nothing to do between two kinematic bodies";
  rig.bone->SetKinematic(false);
  EXPECT_TRUE(rig.joint->IsActive());
  boneCollider->SetEnabled(true);
  rig.bone->AddForce(Vec3(1, 0, 0), Rigidbody::ForceMode::Impulse);
  world.Step(60);
  EXPECT_TRUE(rig.joint->IsActive());
  EXPECT_LT(glm::length(rig.Anchor() - Vec3(0, 4.7f, 0)), 0.03f);
  rig.joint->Detach();
  rig.bone->SetKinematic(true);
  boneCollider->SetEnabled(false);
  const Vec3 held = rig.bone->GetTransform().localPosition;
  world.Step(10);
  EXPECT_EQ(rig.bone->GetTransform().localPosition, held);
  EXPECT_FALSE(rig.bone->IsInWorld());
}

}  // namespace
}  // namespace romp
