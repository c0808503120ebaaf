// Objects that others refer to are destroyed, alone or with their whole scene, while the course keeps
// running. Under the sanitizers any read of freed memory aborts the run; the references must read
// as absent afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/art/GameSounds.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/SkinCycler.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Pointer.h"
#include "game/obstacles/Rotator.h"
#include "game/round/Minigame.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A runner whose knock-down the test can trigger.
class Runner : public Player {
 public:
  using Player::KnockDown;
};

// Everything the test holds is a weak reference too: the test must not read freed memory itself.
struct Course {
  Ref<Runner> runner;
  Ref<PlayerSkin> skin;
  int worn = -1;      // the skin worn when the test destroys something
  Ref<Rotator> disc;  // the spinning disc the runner starts on, ridden
  Ref<Checkpoint> checkpoint;
  Ref<SceneObject> respawn;
  Ref<Minigame> round;
  Ref<ThirdPersonOrbitCamBasic> camera;
  Ref<SkinCycler> wardrobe;
  Ref<Moover> mover;
  Ref<Transform> moverPart;  // the part left in place
  Ref<Pointer> pointer;
  Ref<BalancingPlatform> seesaw;
};

// Lays out one reference of each kind that the cases break later: runner to disc, checkpoint,
// camera and skin, round to checkpoint, wardrobe to skin, and course parts to their own children.
// Each handle the cases need is stored in c, so the destroy and check steps never have to search
// the scene.
void BuildCourse(Scene& s, Course& c) {
  // The disc goes first, its collider after its behaviour, as a course author might add them.
  SceneObject& disc = s.CreateObject("Disc");
  // A centre at -0.5 and a height of 1 put the top of the disc at y = 0, and the runner is built
  // at 0.02, just above it.
  disc.GetTransform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
  // No body is assigned to rb here, yet one case destroys c.disc->rb after Start, so the behaviour
  // must have obtained one by then.
  Rotator& rotator = disc.AddComponent<Rotator>();
  rotator.rotationSpeed = Vec3(0.0f, 20.0f, 0.0f);
  rotator.applyVelocity = true;
  rotator.ignoreY = true;
  disc.AddComponent<BoxCollider>(Vec3(8.0f, 1.0f, 8.0f));
  c.disc = &rotator;

  // A checkpoint far ahead on its own pad; falling off the disc respawns there.
  SceneObject& pad = s.CreateObject("Pad");
  // The near edge of the pad is at z = 37. A run of 2.5 s at 7 m/s covers about 17.5 m, so the
  // runner cannot get there on foot, only by a respawn.
  pad.GetTransform().localPosition = Vec3(0.0f, -2.5f, 40.0f);
  pad.AddComponent<BoxCollider>(Vec3(6.0f, 1.0f, 6.0f));
  SceneObject& cpObject = s.CreateObject("Checkpoint");
  cpObject.GetTransform().localPosition = Vec3(0.0f, 0.0f, 40.0f);
  cpObject.AddComponent<BoxCollider>(Vec3(4.0f)).SetTrigger(true);
  Checkpoint& cp = cpObject.AddComponent<Checkpoint>();
  cp.fallingHeight = 4.0f;
  SceneObject& respawn = s.CreateObject("Respawn", &cpObject);
  // Relative to the checkpoint at y = 0, this gives a world height of -1.8, which is 0.2 above the
  // pad's top at -2.
  respawn.GetTransform().localPosition = Vec3(0.0f, -1.8f, 0.0f);
  cp.respawnPoint = &respawn.GetTransform();
  c.checkpoint = &cp;
  c.respawn = &respawn;

  Minigame& round = s.CreateObject("Round").AddComponent<Minigame>();
  // Set before StartRound, because the round begins from this checkpoint; Start later asserts that
  // the runner holds the same one.
  round.startCheckpoint = &cp;
  round.StartRound();
  c.round = &round;

  SceneObject& cameraObject = s.CreateObject("Camera");
  cameraObject.AddComponent<Camera>().isMain = true;
  ThirdPersonOrbitCamBasic& orbit = cameraObject.AddComponent<ThirdPersonOrbitCamBasic>();
  c.camera = &orbit;

  CharacterParts parts = BuildCharacter(s, nullptr, Vec3(0.0f, 0.02f, 0.0f));
  Runner& p = parts.root->AddComponent<Runner>();
  p.rb = parts.body;
  p.mainCollider = parts.mainCollider;
  p.slippery = SlipperyMaterial();
  p.groundCheck = parts.groundCheck;
  p.animator = parts.animator;
  p.playerSkin = parts.skin;
  p.audioSource = parts.audio;
  p.jumpClip = GameSounds::Clip("jump");
  p.hitClip = GameSounds::Clip("thud");
  p.mainCamera = &cameraObject.GetTransform();
  p.moveSpeed = 7.0f;
  p.rotSpeed = 14.0f;
  p.jumpForce = 7.6f;
  p.slideForce = 4.2f;
  p.extraGravity = 12.0f;
  p.platformVelocityDrag = 3.0f;
  p.groundCheckRadius = kCharacterGroundCheckRadius;
  p.coyoteTime = 0.15f;
  // KnockDownTest measures a knock-down as one second plus this time, here 1.6 s, which ends well
  // within the 2.5 s that Play runs.
  p.reviveTime = 0.6f;
  p.ragToAnimCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  p.layer = CharacterGroundMask();
  // Closes a loop: the runner points at the camera through mainCamera and the camera points back
  // here, so destroying either one leaves the other with a reference to lose.
  orbit.player = &parts.root->GetTransform();
  c.runner = &p;
  c.skin = parts.skin;

  SkinCycler& wardrobe = s.CreateObject("Wardrobe").AddComponent<SkinCycler>();
  // The same component the runner holds as playerSkin. It belongs to the runner's object, so
  // destroying the runner must empty this reference as well.
  wardrobe.playerSkin = parts.skin;
  // Ten intervals fit into the 150 frames of Play, enough for the wardrobe to leave the skin whose
  // parts were destroyed.
  wardrobe.interval = 0.25f;
  c.wardrobe = &wardrobe;

  SceneObject& mover = s.CreateObject("Mover");
  mover.GetTransform().localPosition = Vec3(12.0f, 0.0f, 0.0f);
  Moover& m = mover.AddComponent<Moover>();
  m.distance = 1.0f;
  m.speed = 0.02f;
  m.objsToMoove.push_back(&s.CreateObject("Part0", &mover).GetTransform());
  m.objsToMoove.push_back(&s.CreateObject("Part1", &mover).GetTransform());
  c.mover = &m;
  // A handle of its own for the second part, so the check can watch it without going through the
  // list whose first entry is destroyed.
  c.moverPart = m.objsToMoove[1];

  SceneObject& marker = s.CreateObject("Marker");
  marker.GetTransform().localPosition = Vec3(-12.0f, 2.0f, 0.0f);
  Pointer& pointer = marker.AddComponent<Pointer>();
  pointer.fan = &s.CreateObject("Fan", &marker).GetTransform();
  pointer.rotationSpeed = Vec3(0.0f, 90.0f, 0.0f);
  pointer.moveSpeed = 2.0f;
  pointer.moveMagnitude = 0.3f;
  c.pointer = &pointer;

  SceneObject& seesaw = s.CreateObject("Seesaw");
  seesaw.GetTransform().localPosition = Vec3(0.0f, 0.0f, -12.0f);
  BalancingPlatform& balance = seesaw.AddComponent<BalancingPlatform>();
  balance.maxX = 10.0f;
  SceneObject& plank = s.CreateObject("Plank", &seesaw);
  plank.AddComponent<BoxCollider>(Vec3(4.0f, 0.2f, 1.0f));
  // balance.rb is not set here either. The plank case reaches the plank through it after Start, so
  // the platform has to find this body by itself.
  plank.AddComponent<Rigidbody>().SetUseGravity(false);
  c.seesaw = &balance;
}

// Runs forward with a jump now and then and a camera turn, knocked down at the first frame unless
// told otherwise: every reference the runner, the camera and the course parts hold is read over and over.
void Play(test::TestWorld& world, Course& c, int frames, bool knockDown = true) {
  MobileController::Vertical = 1.0f;
  MobileController::MouseHorizontal = 0.5f;
  if (knockDown && c.runner) c.runner->KnockDown();
  for (int i = 0; i < frames; ++i) {
    MobileController::Jump = i % 30 == 29;
    world.Step();
  }
  test::ReleaseControls();
}

// The course as built, the runner riding its disc.
void Start(test::TestWorld& world, Course& c) {
  // Comes before the load because BuildCourse takes the runner's ground mask from the character
  // layers.
  SetUpCharacterLayers();
  world.Load("Course", [&](Scene& s) { BuildCourse(s, c); });
  // Half a second at 60 frames per second, for the runner to settle on the disc and pick up its
  // references before the assertions read them.
  world.Step(30);
  // A failed ASSERT only returns from this function, so each caller has to test HasFatalFailure
  // before it uses the course.
  ASSERT_TRUE(c.runner);
  ASSERT_NE(c.runner->DynamicObstacle(), nullptr) << "the runner stands on the spinning disc";
  ASSERT_EQ(c.runner->checkpoint, c.checkpoint.Get());
  // Recorded now because the wardrobe keeps changing skins: asking again after the run could name
  // a different one. The check below also keeps -1 from being cast to a huge index.
  c.worn = c.skin->CurrentSkinIndex();
  ASSERT_GE(c.worn, 0);
}

TEST(DestroyedReferences, EachReferencedObjectCanGoWhileTheCourseRuns) {
  struct Case {
    const char* name;
    std::function<void(Course&)> destroy;
    std::function<void(Course&)> check;
  };
  const std::vector<Case> cases = {
      {"ridden obstacle", [](Course& c) { Destroy(&c.disc->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(c.disc);
         EXPECT_EQ(c.runner->DynamicObstacle(), nullptr);
       }},
      {"ridden obstacle's behaviour alone", [](Course& c) { Destroy(c.disc.Get()); },
       [](Course& c) {
         EXPECT_FALSE(c.disc);
         EXPECT_EQ(c.runner->DynamicObstacle(), nullptr);
       }},
      {"ridden obstacle's body", [](Course& c) { Destroy(c.disc->rb.Get()); },
       [](Course& c) {
         ASSERT_TRUE(c.disc);
         EXPECT_FALSE(c.disc->rb);
       }},
      {"checkpoint", [](Course& c) { Destroy(&c.checkpoint->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(c.runner->checkpoint);
         EXPECT_FALSE(c.round->startCheckpoint);
       }},
      {"respawn point, then a fall",
       [](Course& c) {
         Destroy(c.respawn.Get());
         Destroy(&c.disc->Owner());
       },
       [](Course& c) {
         ASSERT_TRUE(c.runner->checkpoint);
         EXPECT_FALSE(c.runner->checkpoint->respawnPoint);
         EXPECT_LT(c.runner->GetTransform().Position().y, -4.0f) << "no respawn point to go back to";
       }},
      {"followed runner", [](Course& c) { Destroy(&c.runner->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(c.runner);
         ASSERT_TRUE(c.camera);
         EXPECT_FALSE(c.camera->player);
         EXPECT_FALSE(c.wardrobe->playerSkin);
       }},
      {"worn skin's parts",
       [](Course& c) {
         for (const Ref<SceneObject>& part : c.skin->skins[size_t(c.worn)].parts) Destroy(part.Get());
       },
       [](Course& c) {
         for (const Ref<SceneObject>& part : c.skin->skins[size_t(c.worn)].parts) EXPECT_FALSE(part);
         EXPECT_NE(c.wardrobe->Shown(), c.worn) << "the wardrobe moved on to other skins";
       }},
      {"ragdoll bones",
       [](Course& c) {
         for (const Ref<Rigidbody>& bone : c.skin->skins[size_t(c.worn)].ragdolls) Destroy(&bone->Owner());
       },
       [](Course& c) {
         for (const Ref<Rigidbody>& bone : c.skin->skins[size_t(c.worn)].ragdolls) EXPECT_FALSE(bone);
         for (const Ref<CharacterJoint>& joint : c.skin->skins[size_t(c.worn)].joints) EXPECT_FALSE(joint);
       }},
      {"skin switcher", [](Course& c) { Destroy(c.skin.Get()); },
       [](Course& c) {
         EXPECT_FALSE(c.runner->playerSkin);
         EXPECT_FALSE(c.wardrobe->playerSkin);
       }},
      {"mover's part", [](Course& c) { Destroy(&c.mover->objsToMoove[0]->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(c.mover->objsToMoove[0]);
         ASSERT_TRUE(c.moverPart);
         EXPECT_NE(c.moverPart->localPosition.x, 0.0f) << "the other part still moves";
       }},
      {"marker's fan", [](Course& c) { Destroy(&c.pointer->fan->Owner()); },
       [](Course& c) { EXPECT_FALSE(c.pointer->fan); }},
      {"balancing platform's plank", [](Course& c) { Destroy(&c.seesaw->rb->Owner()); },
       [](Course& c) { EXPECT_FALSE(c.seesaw->rb); }},
      {"round driver", [](Course& c) { Destroy(&c.round->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(c.round);
         EXPECT_FALSE(Minigame::Instance);
       }},
      {"camera", [](Course& c) { Destroy(&c.camera->Owner()); },
       [](Course& c) {
         EXPECT_FALSE(ThirdPersonOrbitCamBasic::Instance);
         EXPECT_FALSE(c.runner->mainCamera);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ControlsAtRest controls;
    test::TestWorld world;
    Course c;
    Start(world, c);
    if (HasFatalFailure()) return;
    k.destroy(c);
    Play(world, c, 150);
    k.check(c);
    if (c.runner) {
      EXPECT_FALSE(c.runner->IsHitted()) << "the runner got up again";
    }
  }
}

TEST(DestroyedReferences, AnotherSceneLoadsWhileKeptObjectsStillPointIntoTheOldOne) {
  struct Case {
    const char* name;
    std::function<void(Course&)> keep;
    std::function<void(Course&)> check;
  };
  const std::vector<Case> cases = {
      {"the runner is kept", [](Course& c) { DontDestroyOnLoad(c.runner->Owner()); },
       [](Course& c) {
         ASSERT_TRUE(c.runner);
         EXPECT_EQ(c.runner->DynamicObstacle(), nullptr);
         EXPECT_FALSE(c.runner->checkpoint);
         EXPECT_FALSE(c.runner->mainCamera);
         EXPECT_TRUE(c.runner->playerSkin) << "its own parts came along";
         EXPECT_FALSE(c.runner->IsHitted());
       }},
      {"the camera is kept", [](Course& c) { DontDestroyOnLoad(c.camera->Owner()); },
       [](Course& c) {
         ASSERT_TRUE(c.camera);
         EXPECT_EQ(ThirdPersonOrbitCamBasic::Instance.Get(), c.camera.Get());
         EXPECT_FALSE(c.camera->player);
         EXPECT_FALSE(c.runner);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ControlsAtRest controls;
    test::TestWorld world;
    world.scenes.Register("Elsewhere", [](Scene& s) { s.CreateObject("Floor").AddComponent<BoxCollider>(); });
    Course c;
    Start(world, c);
    if (HasFatalFailure()) return;
    k.keep(c);
    if (c.runner) c.runner->KnockDown();
    world.Step(5);
    world.scenes.LoadSceneAsync("Elsewhere");
    Play(world, c, 150, false);
    EXPECT_EQ(world.Active().Name(), "Elsewhere");
    EXPECT_FALSE(c.disc);
    EXPECT_FALSE(c.round);
    EXPECT_FALSE(Minigame::Instance);
    EXPECT_FALSE(c.wardrobe);
    k.check(c);
  }
}

}  // namespace
}  // namespace romp
