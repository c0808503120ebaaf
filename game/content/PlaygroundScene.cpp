#include "game/content/PlaygroundScene.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/JumpButton.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/content/CharacterPrefab.h"
#include "game/content/GameSounds.h"
#include "game/content/SessionObjects.h"
#include "game/content/SkinCatalogue.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/Pointer.h"
#include "game/obstacles/Rotator.h"
#include "game/session/SaveManager.h"

namespace romp {
namespace {

// The course, along +z (metres):
//   0..20   start island: flat ground, stairs (left), a ramp (right), a bumper in the way
//   20..23  a gap behind a ledge: walk off and jump late to feel the coyote time
//   23..46  middle island: a spinning sweeper
//   46..56  a gap crossed by a shuttling platform
//   56..76  last island: a tilting balance platform, a bobbing marker at the end
// Anything that falls more than 8 m below its checkpoint comes back at it.
constexpr float kFallingHeight = 8.0f;

Vec4 Hex(uint32_t rgb) {
  return Vec4(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
              float(rgb & 0xFF) / 255.0f, 1.0f);
}

SceneObject& Visual(Scene& s, SceneObject* parent, const char* name, MeshPtr mesh, const Vec4& color,
                    const Vec3& at, const Vec3& euler = Vec3(0.0f)) {
  SceneObject& o = s.CreateObject(name, parent);
  o.GetTransform().localPosition = at;
  o.GetTransform().localRotation = Euler(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(color));
  return o;
}

// A solid block: a rounded box that looks like it and a box collider that is it.
SceneObject& Block(Scene& s, SceneObject* parent, const char* name, const Vec3& at, const Vec3& size,
                   const Vec4& color, const Vec3& euler = Vec3(0.0f)) {
  SceneObject& o = Visual(s, parent, name, Primitives::RoundedBox(size, std::min(0.25f, size.y * 0.3f), 3),
                          color, at, euler);
  o.AddComponent<BoxCollider>(size);
  return o;
}

// A trigger volume that makes itself the checkpoint of every runner entering it.
Checkpoint& AddCheckpoint(Scene& s, const char* name, const Vec3& at, const Vec3& size) {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().localPosition = at;
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  Checkpoint& cp = o.AddComponent<Checkpoint>();
  cp.fallingHeight = kFallingHeight;
  cp.respawnPoint = &s.CreateObject(std::string(name) + "Respawn", &o).GetTransform();
  cp.respawnPoint->localPosition = Vec3(0.0f, -size.y * 0.5f + 0.2f, 0.0f);
  return cp;
}

// Wears the skin the saved record names, once the save manager has read it.
class WearSavedSkin : public Behaviour {
 public:
  Ref<PlayerSkin> skin;
  void OnStart() override {
    SaveManager* save = SaveManager::Instance.Get();
    if (!save || !skin) return;
    if (Skin* worn = skin->GetSkinByID(save->saveData.currentSkin)) skin->SetSkin(worn);
  }
};

Player& Runner(Scene& s, const Vec3& at, int index) {
  CharacterOptions options;
  options.name = index == 0 ? "Runner" : "Runner" + std::to_string(index);
  // The player's runner wears its saved skin; the others go through the catalogue for variety.
  options.skin = index % static_cast<int>(SkinCatalogue().size());
  CharacterParts c = BuildCharacter(s, nullptr, at, kIdentityQuat, options);
  Player& p = c.root->AddComponent<Player>();
  p.rb = c.body;
  p.mainCollider = c.mainCollider;
  p.slippery = SlipperyMaterial();
  p.groundCheck = c.groundCheck;
  p.animator = c.animator;
  p.playerSkin = c.skin;
  p.audioSource = c.audio;
  p.jumpClip = GameSounds::Clip("jump");
  p.hitClip = GameSounds::Clip("thud");
  if (index == 0) c.root->AddComponent<WearSavedSkin>().skin = c.skin;
  return p;
}

// The feel of the runner, tuned in the playground. A mass of 1 kg makes impulses read as m/s.
void Tune(Player& p) {
  p.rb->SetMass(1.0f);
  p.moveSpeed = 7.0f;             // brisk, still easy to steer on narrow parts
  p.rotSpeed = 14.0f;             // turns in about a fifth of a second
  p.jumpForce = 7.6f;             // with the extra gravity: 1.3 m high, 0.35 s to the top
  p.slideForce = 4.2f;            // a short hop forward that saves a late jump
  p.extraGravity = 12.0f;         // falls fast, so jumps feel snappy rather than floaty
  p.platformVelocityDrag = 3.0f;  // a jump off a 2 m/s platform keeps its push for ~0.7 s
  p.groundCheckRadius = kCharacterGroundCheckRadius;
  p.coyoteTime = 0.15f;  // a jump pressed just after the ledge still counts
  p.reviveTime = 0.6f;
  p.ragToAnimCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  p.layer = CharacterGroundMask();
}

void BuildCourse(Scene& s) {
  const Vec4 grass = Hex(0xBDF0D2), lilac = Hex(0xB7A8E8), peach = Hex(0xFFC9A8), sky = Hex(0x8FD3FF),
             butter = Hex(0xFFE58F), rose = Hex(0xFF8FA3), mint = Hex(0x9EEBC0);

  // Start island with stairs and a ramp.
  Block(s, nullptr, "StartGround", Vec3(0, -0.5f, 10), Vec3(24, 1, 20), grass);
  Visual(s, nullptr, "StartUnder", Primitives::RoundedBox(Vec3(23, 1.6f, 19), 0.6f, 3), lilac,
         Vec3(0, -1.5f, 10));
  for (int i = 0; i < 6; ++i) {
    const float h = 0.25f * float(i + 1);  // 25 cm steps: the capsule walks up them
    Block(s, nullptr, "Stair", Vec3(-8.0f, h * 0.5f, 8.0f + float(i)), Vec3(4, h, 1), i % 2 ? peach : butter);
  }
  Block(s, nullptr, "StairTop", Vec3(-8.0f, 0.75f, 16.0f), Vec3(4, 1.5f, 3), peach);
  Block(s, nullptr, "Ramp", Vec3(8.0f, 0.6f, 10.0f), Vec3(4, 0.3f, 8), sky, Vec3(-9.0f, 0, 0));
  Block(s, nullptr, "RampTop", Vec3(8.0f, 0.6f, 15.5f), Vec3(4, 1.2f, 3), sky);

  // Middle island.
  Block(s, nullptr, "MiddleGround", Vec3(0, -0.5f, 34.5f), Vec3(18, 1, 23), grass);
  Visual(s, nullptr, "MiddleUnder", Primitives::RoundedBox(Vec3(17, 1.6f, 22), 0.6f, 3), lilac,
         Vec3(0, -1.5f, 34.5f));

  // The sweeper: one kinematic body whose colliders are the pole and the arm.
  SceneObject& sweeper = s.CreateObject("Sweeper");
  sweeper.GetTransform().localPosition = Vec3(0, 0, 30);
  sweeper.AddComponent<CylinderCollider>(0.5f, 1.6f, Vec3(0, 0.8f, 0));
  sweeper.AddComponent<BoxCollider>(Vec3(13, 0.5f, 0.5f), Vec3(0, 0.7f, 0));
  Rotator& rotator = sweeper.AddComponent<Rotator>();
  rotator.rotationSpeed = Vec3(0, 75, 0);  // a lap every 4.8 s: readable, hard to ignore
  rotator.canKnockDown = true;
  Visual(s, &sweeper, "Pole", Primitives::Cylinder(0.5f, 1.6f), rose, Vec3(0, 0.8f, 0));
  Visual(s, &sweeper, "Arm", Primitives::RoundedBox(Vec3(13, 0.5f, 0.5f), 0.2f, 3), butter, Vec3(0, 0.7f, 0));

  // The bumper on the start island throws runners back along the contact normal.
  SceneObject& bumper =
      Visual(s, nullptr, "Bumper", Primitives::Cylinder(1.0f, 1.2f), rose, Vec3(-4.0f, 0.6f, 12));
  bumper.AddComponent<CylinderCollider>(1.0f, 1.2f);
  Obstacle& bounce = bumper.AddComponent<Obstacle>();
  bounce.bounce = true;
  bounce.bounciness = 1.2f;  // small per step, but pushed every step of the contact
  Visual(s, &bumper, "BumperRing", Primitives::Torus(1.0f, 0.18f), butter, Vec3(0, 0.45f, 0));

  // A shuttle over the second gap: its parent turns local x into the course's z.
  SceneObject& rail = s.CreateObject("ShuttleRail");
  rail.GetTransform().localPosition = Vec3(0, -0.25f, 51);
  rail.GetTransform().localRotation = Euler(Vec3(0, -90, 0));
  Moover& moover = rail.AddComponent<Moover>();
  moover.distance = 3.5f;
  moover.speed = 0.05f;  // 2.5 m/s at 50 steps per second
  SceneObject& shuttle = Block(s, &rail, "Shuttle", Vec3(0, 0, 0), Vec3(4, 0.5f, 4), mint);
  shuttle.SetLayer(Layers::NameToLayer("Platform"));
  Rigidbody& shuttleBody = shuttle.AddComponent<Rigidbody>();
  shuttleBody.SetKinematic(true);
  shuttleBody.SetInterpolation(Rigidbody::Interpolation::Interpolate);
  moover.objsToMoove = {&shuttle.GetTransform()};
  Obstacle& carry = shuttle.AddComponent<Obstacle>();
  carry.rb = &shuttleBody;
  carry.applyVelocity = true;
  carry.ignoreY = true;

  // Last island with the balance platform.
  Block(s, nullptr, "LastGround", Vec3(0, -0.5f, 66), Vec3(18, 1, 20), grass);
  Visual(s, nullptr, "LastUnder", Primitives::RoundedBox(Vec3(17, 1.6f, 19), 0.6f, 3), lilac,
         Vec3(0, -1.5f, 66));
  Block(s, nullptr, "Pivot", Vec3(0, 0.4f, 64), Vec3(0.6f, 0.8f, 6.0f), lilac);
  SceneObject& seesaw = Block(s, nullptr, "Seesaw", Vec3(0, 1.0f, 64), Vec3(8, 0.3f, 5), butter);
  Rigidbody& seesawBody = seesaw.AddComponent<Rigidbody>();
  seesawBody.SetMass(12.0f);
  seesawBody.SetAngularDrag(0.3f);
  // It may only tip about x, around its middle.
  seesawBody.SetConstraints(Rigidbody::kFreezePosition | Rigidbody::kFreezeRotationY |
                            Rigidbody::kFreezeRotationZ);
  BalancingPlatform& balance = seesaw.AddComponent<BalancingPlatform>();
  balance.maxX = 18.0f;
  balance.rb = &seesawBody;

  // The finish marker bobs and spins its star.
  SceneObject& marker = s.CreateObject("FinishMarker");
  marker.GetTransform().localPosition = Vec3(0, 3.2f, 73);
  Pointer& pointer = marker.AddComponent<Pointer>();
  Visual(s, &marker, "Arrow", Primitives::Cone(0.6f, 1.0f), rose, Vec3(0, 0, 0), Vec3(180, 0, 0));
  SceneObject& star = Visual(s, &marker, "Fan", Primitives::Torus(0.7f, 0.12f), butter, Vec3(0, 1.0f, 0));
  pointer.fan = &star.GetTransform();
  pointer.rotationSpeed = Vec3(0, 120, 0);
  pointer.moveSpeed = 2.5f;
  pointer.moveMagnitude = 0.35f;

  // Every island is a checkpoint; the first one covers the start.
  AddCheckpoint(s, "StartCheckpoint", Vec3(0, 1.5f, 4), Vec3(24, 3, 8));
  AddCheckpoint(s, "MiddleCheckpoint", Vec3(0, 1.5f, 25), Vec3(18, 3, 3));
  AddCheckpoint(s, "LastCheckpoint", Vec3(0, 1.5f, 58), Vec3(18, 3, 3));
}

// The joystick under the left thumb and the jump button under the right, shown only in touch mode.
void AddTouchControls(Scene& s, MobileController& controller) {
  Canvas& canvas = UiBuilder::CreateCanvas(s, "TouchControls", 10);
  OnScreenJoystick& stick =
      UiBuilder::CreateJoystick(canvas.Owner(), "Joystick", Vec2(0.0f, 1.0f), Vec2(90.0f, -90.0f), 340.0f);
  controller.joystick = &stick;
  Image& jump = UiBuilder::CreatePanel(canvas.Owner(), "JumpButton", Color::FromHex(0xFFB347E6),
                                       Vec2(1.0f, 1.0f), Vec2(-110.0f, -110.0f), Vec2(240.0f, 240.0f));
  UiBuilder::CreateText(jump.Owner(), "Label", "JUMP", 56.0f, Color::White, Vec2(0.5f, 0.5f), Vec2(0.0f),
                        Vec2(240.0f, 120.0f));
  jump.Owner().AddComponent<JumpButton>().controller = &controller;
}

}  // namespace

void BuildPlayground(Scene& s, const PlaygroundOptions& options) {
  SetUpCharacterLayers();
  // The save manager reads the player's record, so the runner wears its skin.
  AddSessionObjects(s);
  RenderSettings::Get().shadowDistance = 30.0f;

  SceneObject& sun = s.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
  sun.AddComponent<DirectionalLight>();
  s.CreateObject("Environment").AddComponent<Environment>();

  BuildCourse(s);

  SceneObject& input = s.CreateObject("Input");
  MobileController& controller = input.AddComponent<MobileController>();
  controller.isActive = options.touchControls;
  controller.sensitivity = 12.0f;
  controller.smooth = 18.0f;
  if (options.touchControls) AddTouchControls(s, controller);

  SceneObject& cameraObject = s.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.isMain = true;
  camera.fieldOfView = 60.0f;

  Player* first = nullptr;
  const int perRow = 8;
  for (int i = 0; i < options.runners; ++i) {
    const Vec3 at(-5.25f + 1.5f * float(i % perRow), 0.05f, 2.0f + 1.5f * float(i / perRow));
    Player& p = Runner(s, at, i);
    Tune(p);
    p.mainCamera = &cameraObject.GetTransform();
    if (!first) first = &p;
  }

  ThirdPersonOrbitCamBasic& orbit = cameraObject.AddComponent<ThirdPersonOrbitCamBasic>();
  orbit.player = first ? &first->GetTransform() : nullptr;
  orbit.horizontalAimingSpeed = 3.0f;
  orbit.verticalAimingSpeed = 3.0f;
  // Close enough to read the runner's pose, high enough to see the next obstacle coming.
  orbit.pivotOffset = Vec3(0, 1.3f, 0);
  orbit.camOffset = Vec3(0.3f, 0.0f, -4.4f);
}

}  // namespace romp
