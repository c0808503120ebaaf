/*
 * Assembles a complete character on one scene object: main body and capsule, bone tree, ragdoll
 * limbs, animator, and then every catalogue skin with its meshes, avatar and standing pose.
 * BuildCharacter and CharacterTemplate both lead into DressCharacter, which does the work and
 * finishes by collecting the handles through FindCharacterParts. The order inside it matters:
 * bones come first because ragdoll limbs are components on them, and both must exist before the
 * skins, which store references to them. All skins share the same bones and limb bodies; only
 * their mesh objects are their own.
 */
#include "game/characters/CharacterPrefab.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/characters/GetRagdollPosEditor.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerAnimatorController.h"
#include "game/core/RunnerBone.h"
#include "game/art/CharacterBody.h"
#include "game/art/SkinCatalogue.h"

namespace romp {
namespace {

using Role = RunnerBone;

// Position and rotation are relative to the parent bone, not to the world. The object takes its
// name from RunnerBoneName, and FindCharacterParts later looks for the literal "Body", so the two
// must stay in step.
SceneObject& Bone(Scene& scene, Role role, SceneObject& parent, const Vec3& position,
                  const Quat& rotation = kIdentityQuat) {
  SceneObject& o = scene.CreateObject(std::string(RunnerBoneName(role)), &parent);
  o.GetTransform().localPosition = position;
  o.GetTransform().localRotation = rotation;
  return o;
}

// Listed in the order the brace initialisers below rely on. Twist turns about the joint axis set
// in RagdollBone, the limb's local y.
struct JointLimits {
  float twist, swing1, swing2;
};

// A limb that goes limp in a knock-down: kinematic and out of the world until then.
template <class ColliderT, class... Args>
Rigidbody& RagdollBone(SceneObject& bone, float mass, const JointLimits& limits, Args&&... colliderArgs) {
  // This layer ignores itself (see SetUpCharacterLayers), so neighbouring limbs that overlap at
  // the joints do not push each other apart once their colliders are on.
  bone.SetLayer(kRagdollLayer);
  Rigidbody& rb = bone.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(mass);
  rb.SetAngularDrag(0.3f);
  // The trailing arguments go straight to the collider's constructor: radius and optional centre
  // for a sphere; radius, height and centre for a capsule.
  ColliderT& collider = bone.AddComponent<ColliderT>(std::forward<Args>(colliderArgs)...);
  collider.SetEnabled(false);
  CharacterJoint& joint = bone.AddComponent<CharacterJoint>();
  joint.anchor = Vec3(0.0f);            // the limb's own pivot: shoulder, hip, neck, tail root
  joint.axis = Vec3(0.0f, 1.0f, 0.0f);  // twist along the limb
  joint.swingAxis = Vec3(1.0f, 0.0f, 0.0f);
  joint.twistLimit = limits.twist;
  joint.swing1Limit = limits.swing1;
  joint.swing2Limit = limits.swing2;
  return rb;
}

}  // namespace

// Runs again for every character dressed; repeating it only writes the same names and collision
// pairs.
void SetUpCharacterLayers() {
  Layers::SetName(kRunnerLayer, "Runner");
  Layers::SetName(kRagdollLayer, "Ragdoll");
  Layers::SetName(kCameraOnlyLayer, "CameraOnly");
  Physics::IgnoreLayerCollision(kRagdollLayer, kRagdollLayer, true);
  // The loop covers the camera layer itself too, so two camera-only objects ignore each other as
  // well.
  for (int layer = 0; layer < Layers::kCount; ++layer)
    Physics::IgnoreLayerCollision(kCameraOnlyLayer, layer, true);
}

// Starts from all layers and clears three bits. If the runner layer stayed in, a check sphere
// centred at the feet would touch the runner's own capsule and report ground even in mid-air.
uint32_t CharacterGroundMask() {
  return Layers::kAll & ~Layers::Bit(kRunnerLayer) & ~Layers::Bit(kRagdollLayer) &
         ~Layers::Bit(kCameraOnlyLayer);
}

// Built on the first call and then shared by every character, which is why it is handed out as
// const: a change for one would change all.
std::shared_ptr<const PhysicsMaterial> SlipperyMaterial() {
  static const std::shared_ptr<const PhysicsMaterial> material = [] {
    auto m = std::make_shared<PhysicsMaterial>();
    m->friction = 0.0f;
    m->frictionCombine = PhysicsMaterial::Combine::Minimum;
    m->bounciness = 0.0f;
    // Minimum works for bounce as it does for friction: against a floor of bounciness 0.8 the pair
    // gets min(0, 0.8) = 0, so the floor's material cannot make a runner bounce.
    m->bounceCombine = PhysicsMaterial::Combine::Minimum;
    return std::shared_ptr<const PhysicsMaterial>(std::move(m));
  }();
  return material;
}

CharacterParts DressCharacter(SceneObject& root, const CharacterOptions& options) {
  SetUpCharacterLayers();
  Scene& scene = root.GetScene();
  scene.Manager().Build([&] {
    root.SetLayer(kRunnerLayer);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(1.0f);
    // Without this the upright capsule would tip over at the first contact; physics may move the
    // body but not turn it.
    body.SetFreezeRotation(true);
    body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
    // The centre sits half the height above the root, which puts the bottom of the capsule at the
    // root's origin, the feet.
    CapsuleCollider& capsule =
        root.AddComponent<CapsuleCollider>(CharacterBody::kColliderRadius, CharacterBody::kColliderHeight,
                                           Vec3(0.0f, 0.5f * CharacterBody::kColliderHeight, 0.0f));
    capsule.SetMaterial(SlipperyMaterial());
    // FindCharacterParts finds this child by its name; rename both together.
    scene.CreateObject("GroundCheck", &root).GetTransform().localPosition =
        CharacterBody::GroundCheckPosition();

    // The bones, in the tree the runner's clips animate.
    std::array<SceneObject*, kRunnerBoneCount> bones{};
    // Dereferences the slot without a check, so a role may be used only after it has been filled.
    // The calls below therefore create each parent before its children.
    auto bone = [&](Role role) -> SceneObject& { return *bones[static_cast<size_t>(role)]; };
    auto make = [&](Role role, Role parent, const Vec3& position, const Quat& rotation = kIdentityQuat) {
      bones[static_cast<size_t>(role)] = &Bone(scene, role, bone(parent), position, rotation);
    };
    // Filled by hand because make takes a bone as parent, and this one hangs from the root object.
    bones[static_cast<size_t>(Role::Body)] = &Bone(scene, Role::Body, root, CharacterBody::BodyPosition());
    make(Role::Head, Role::Body, CharacterBody::HeadPosition());
    make(Role::Eyes, Role::Head, CharacterBody::EyesPosition());
    make(Role::LeftEar, Role::Head, CharacterBody::EarPosition(-1.0f));
    make(Role::RightEar, Role::Head, CharacterBody::EarPosition(1.0f));
    // The side argument is -1 for left and 1 for right, and the tilt changes sign with it to
    // mirror the arms. Forearms need no tilt of their own, since they inherit their arm's.
    make(Role::LeftArm, Role::Body, CharacterBody::ArmPosition(-1.0f),
         Euler(0.0f, 0.0f, -CharacterBody::kArmTilt));
    make(Role::LeftForeArm, Role::LeftArm, CharacterBody::ForeArmPosition());
    make(Role::RightArm, Role::Body, CharacterBody::ArmPosition(1.0f),
         Euler(0.0f, 0.0f, CharacterBody::kArmTilt));
    make(Role::RightForeArm, Role::RightArm, CharacterBody::ForeArmPosition());
    make(Role::LeftLeg, Role::Body, CharacterBody::LegPosition(-1.0f));
    make(Role::RightLeg, Role::Body, CharacterBody::LegPosition(1.0f));
    make(Role::Tail, Role::Body, CharacterBody::TailPosition());

    // Forearms and ears stay limp passengers of their parents: a joint to the main body would tear them
    // off the arm or head they hang from.
    Rigidbody& head = RagdollBone<SphereCollider>(bone(Role::Head), 0.4f, {35.0f, 25.0f, 25.0f}, 0.28f);
    // The centres shift the capsules down from the pivot along the limb: an arm capsule 0.36 high
    // around y = -0.15 runs from 0.03 above the shoulder to 0.33 below it, a leg capsule from the
    // hip to 0.26 below.
    const JointLimits armLimits{30.0f, 80.0f, 80.0f}, legLimits{15.0f, 60.0f, 30.0f};
    const Vec3 armCentre(0.0f, -0.15f, 0.0f), legCentre(0.0f, -0.13f, 0.0f);
    Rigidbody& leftArm =
        RagdollBone<CapsuleCollider>(bone(Role::LeftArm), 0.2f, armLimits, 0.075f, 0.36f, armCentre);
    Rigidbody& rightArm =
        RagdollBone<CapsuleCollider>(bone(Role::RightArm), 0.2f, armLimits, 0.075f, 0.36f, armCentre);
    Rigidbody& leftLeg =
        RagdollBone<CapsuleCollider>(bone(Role::LeftLeg), 0.25f, legLimits, 0.09f, 0.26f, legCentre);
    Rigidbody& rightLeg =
        RagdollBone<CapsuleCollider>(bone(Role::RightLeg), 0.25f, legLimits, 0.09f, 0.26f, legCentre);
    // The tail swings wide and stays small, so a body landing on its back folds it aside instead of
    // pinning it against the floor; and it is heavy enough for its joint to hold it on when the body
    // does land on it (at half this mass a bumper's knock-down pulled it 7 cm off its root).
    Rigidbody& tail = RagdollBone<SphereCollider>(bone(Role::Tail), 0.3f, {10.0f, 80.0f, 80.0f}, 0.07f,
                                                  Vec3(0.0f, 0.03f, -0.1f));

    Animator& animator = root.AddComponent<Animator>(RunnerAnimatorController());
    root.AddComponent<AudioSource>();
    PlayerSkin& playerSkin = root.AddComponent<PlayerSkin>();
    playerSkin.animator = &animator;

    const std::vector<SkinDesign>& catalogue = SkinCatalogue();
    // Skins are handed out by pointer: the list must not grow after this.
    playerSkin.skins.reserve(catalogue.size());
    for (const SkinDesign& design : catalogue) {
      Skin skin;
      skin.name = design.name;
      skin.id = design.id;
      skin.type = design.type;
      for (const SkinPiece& piece : design.pieces) {
        // Hung under the shared bone, so the piece follows the animation and the ragdoll without
        // any work of its own.
        SceneObject& part = scene.CreateObject(piece.name + " (" + design.id + ")", &bone(piece.bone));
        part.AddComponent<MeshRenderer>(piece.mesh, piece.material);
        // Every skin's pieces occupy the same bones, so they all start hidden and SetSkin brings
        // out one set.
        part.SetActive(false);
        skin.parts.emplace_back(&part);
      }

      auto avatar = std::make_shared<Avatar>();
      for (Role role : {Role::Body, Role::Head, Role::Eyes, Role::LeftArm, Role::LeftForeArm, Role::RightArm,
                        Role::RightForeArm, Role::LeftLeg, Role::RightLeg}) {
        avatar->Bind(role, bone(role).GetTransform());
      }
      // Tail and ear bones exist on every character, but they are bound only for designs that have
      // those parts.
      if (design.hasTail) avatar->Bind(Role::Tail, bone(Role::Tail).GetTransform());
      if (design.hasEars) {
        avatar->Bind(Role::LeftEar, bone(Role::LeftEar).GetTransform());
        avatar->Bind(Role::RightEar, bone(Role::RightEar).GetTransform());
      }
      skin.avatar = std::move(avatar);

      // Index i means the same limb in ragdolls, joints and both pose arrays, so anything added
      // here must keep them parallel. The lists hold five entries, or six with a tail.
      skin.ragdolls = {&head, &leftArm, &rightArm, &leftLeg, &rightLeg};
      if (design.hasTail) skin.ragdolls.push_back(&tail);
      for (const Ref<Rigidbody>& rb : skin.ragdolls)
        skin.joints.push_back(rb->Owner().GetComponent<CharacterJoint>());

      // The standing pose is the bones' rest pose, read before anything has animated them.
      GetRagdollPosEditor recorder;
      recorder.transforms = skin.ragdolls;
      // Sizes the pose arrays to the limb list, from their default nine to five or six, before
      // Record fills them by index.
      recorder.OnValidate();
      recorder.Record();
      skin.ragdollsStartPos = recorder.ragdollsStartPos;
      skin.ragdollsStartRot = recorder.ragdollsStartRot;
      playerSkin.skins.push_back(std::move(skin));
    }
    // Anything outside the list, -1 included, leaves the character without a skin. This has to
    // follow the loop, because SetSkin receives a pointer into the finished list.
    if (options.skin >= 0 && options.skin < static_cast<int>(playerSkin.skins.size())) {
      playerSkin.SetSkin(&playerSkin.skins[static_cast<size_t>(options.skin)]);
    }
  });
  return FindCharacterParts(root);
}

CharacterParts BuildCharacter(Scene& scene, SceneObject* parent, const Vec3& position, const Quat& rotation,
                              const CharacterOptions& options) {
  // DressCharacter opens a Build of its own inside this one, so the two calls nest.
  return scene.Manager().Build([&] {
    SceneObject& root = scene.CreateObject(options.name, parent);
    // Placed before the body joins the world: a dynamic body does not follow later transform edits.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return DressCharacter(root, options);
  });
}

Template CharacterTemplate(const CharacterOptions& options) {
  // The options are captured by value because the template may be instantiated long after the
  // caller's copy is gone.
  return Template(options.name, [options](SceneObject& root) { DressCharacter(root, options); });
}

// Components are read from the root object itself, so the limbs' own rigidbodies and capsules on
// the child bones are not mistaken for the main ones.
CharacterParts FindCharacterParts(SceneObject& root) {
  CharacterParts c;
  c.root = &root;
  c.body = root.GetComponent<Rigidbody>();
  c.mainCollider = root.GetComponent<CapsuleCollider>();
  c.groundCheck = root.GetTransform().Find("GroundCheck");
  c.animator = root.GetComponent<Animator>();
  c.skin = root.GetComponent<PlayerSkin>();
  c.audio = root.GetComponent<AudioSource>();
  c.bones = root.GetTransform().Find("Body");
  return c;
}

}  // namespace romp
