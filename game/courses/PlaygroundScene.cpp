#include "game/courses/PlaygroundScene.h"

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/ControlHints.h"
#include "game/characters/ControlTuning.h"
#include "game/characters/JumpButton.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseKit.h"
#include "game/art/GameSounds.h"
#include "game/characters/RunnerTemplate.h"
#include "game/art/SkinCatalogue.h"
#include "game/session/SessionHook.h"

namespace romp {
namespace {

// The course, along +z (metres):
//  -5..20   start island: flat ground, stairs (left), a ramp (right), a bumper in the way
//   20..23  a gap behind a ledge: walk off and jump late to feel the coyote time
//   23..46  middle island: a spinning sweeper
//   46..56  a gap crossed by a shuttling platform
//   56..61  a ledge before the seesaw
//   61..66  a gap bridged by the seesaw, its plank level with the islands when it lies level
//   66..76  last island, a bobbing marker at the end
// Anything that falls more than 8 m below a checkpoint comes back at it.
void BuildCourse(CourseKit& kit, int runners) {
  kit.FallPlane(-6.5f);

  // Start island with stairs and a ramp; 25 cm steps, which the capsule walks up.
  // Reaching 5 m behind the grid, so the camera of a runner looking round there has floor under it.
  kit.Island("Start", Vec3(0, 0, 7.5f), Vec2(24, 25));
  kit.Stairs("Stair", Vec3(-8, 0, 7.5f), kWorldForward,
             {.steps = 6, .rise = 0.25f, .tread = 1.0f, .landing = 4.0f});
  kit.SetAccent(Pastel::Sky);
  kit.Ramp("Ramp", Vec3(8, 0, 6), Vec3(8, 1.2f, 14), 4.0f);
  kit.Block("RampTop", Vec3(8, 0.6f, 15.5f), Vec3(4, 1.2f, 3));
  // Throws runners back along the contact normal.
  kit.Bumper("Bumper", Vec3(-4, 0, 12));
  kit.StartGrid(Vec3(0, 0.05f, 2), runners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, 4), Vec3(24, 3, 8));

  // Middle island: a lap every 4.8 s, readable and hard to ignore.
  kit.Island("Middle", Vec3(0, 0, 34.5f), Vec2(18, 23));
  kit.AddCheckpoint("MiddleCheckpoint", Vec3(0, 1.5f, 25), Vec3(18, 3, 3));
  // Far enough from the checkpoint that nobody respawns into the arm.
  kit.Sweeper("Sweeper", Vec3(0, 0, 35), {.armLength = 13.0f, .degreesPerSecond = 75.0f});

  // The second gap, crossed on a shuttle at 2.5 m/s. Its ends turn 0.3 m short of either edge: one that
  // reached over the ground would scoop up a runner waiting there and carry it into the gap.
  kit.Shuttle("Shuttle", Vec3(0, 0, 51), {.travel = kWorldForward, .distance = 2.7f});

  // The balance platform over a gap, on a stand in the gap; under it there is only the stand and the
  // drop, so nobody walks under its raised end. Then the marker that bobs over the end.
  kit.Island("Ledge", Vec3(0, 0, 58.5f), Vec2(18, 5));
  kit.AddCheckpoint("LastCheckpoint", Vec3(0, 1.5f, 58), Vec3(18, 3, 3));
  kit.Seesaw("Seesaw", Vec3(0, -1.15f, 63.5f), {.height = 1.0f, .maxTilt = 18.0f});
  kit.Island("Last", Vec3(0, 0, 71), Vec2(18, 10));
  // High enough that the camera's pivot over a runner jumping under it stays out of it.
  kit.Marker("FinishMarker", Vec3(0, 4.0f, 73));
}

// The joystick under the left thumb and the jump button under the right, shown only in touch mode
// (the controller shows or hides them when the setting changes).
void AddTouchControls(Scene& s, MobileController& controller, bool shown) {
  Canvas& canvas = UiBuilder::CreateCanvas(s, "TouchControls", 10);
  OnScreenJoystick& stick =
      UiBuilder::CreateJoystick(canvas.Owner(), "Joystick", Vec2(0.0f, 1.0f), Vec2(90.0f, -90.0f), 340.0f);
  controller.joystick = &stick;
  JumpButton& jump =
      JumpButton::Build(canvas.Owner(), Vec2(1.0f, 1.0f), Vec2(-110.0f, -110.0f), 240.0f, &controller);
  controller.touchControls = {&stick.Owner(), &jump.Owner()};
  for (const Ref<SceneObject>& control : controller.touchControls) control->SetActive(shown);
}

}  // namespace

void BuildPlayground(Scene& s, const PlaygroundOptions& options) {
  SetUpCharacterLayers();
  // The save manager reads the player's record, so the runner wears its skin.
  AddInstalledSessionObjects(s);
  RenderSettings::Get().shadowDistance = 30.0f;

  SceneObject& sun = s.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
  sun.AddComponent<DirectionalLight>();
  s.CreateObject("Environment").AddComponent<Environment>();

  CourseKit kit(s);
  BuildCourse(kit, options.runners);

  SceneObject& input = s.CreateObject("Input");
  MobileController& controller = input.AddComponent<MobileController>();
  controller.isActive = options.touchControls;
  controller.sensitivity = control_tuning::kSwipeSensitivity;
  controller.smooth = control_tuning::kSwipeSmooth;
  AddTouchControls(s, controller, options.touchControls);
  if (options.hints) ControlHints::Build(UiBuilder::CreateCanvas(s, "Hints", 5).Owner(), &controller);

  SceneObject& cameraObject = s.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.isMain = true;
  camera.fieldOfView = 60.0f;

  Player* first = nullptr;
  const std::vector<Vec3>& spots = kit.Layout().startSpots;
  for (int i = 0; i < options.runners; ++i) {
    RunnerOptions runner;
    runner.name = i == 0 ? "Runner" : "Runner" + std::to_string(i);
    // The player's runner wears its saved skin; the others go through the catalogue for variety.
    runner.skin = i % static_cast<int>(SkinCatalogue().size());
    runner.wearSavedSkin = i == 0;
    runner.camera = &cameraObject.GetTransform();
    Player& p = BuildRunner(s, spots[size_t(i)], kit.Layout().startRotation, runner);
    if (!first) first = &p;
  }

  ThirdPersonOrbitCamBasic& orbit = cameraObject.AddComponent<ThirdPersonOrbitCamBasic>();
  orbit.player = first ? &first->GetTransform() : nullptr;
  orbit.horizontalAimingSpeed = control_tuning::kAimingSpeed;
  orbit.verticalAimingSpeed = control_tuning::kAimingSpeed;
  // Close enough to read the runner's pose, high enough to see the next obstacle coming.
  orbit.pivotOffset = Vec3(0, 1.3f, 0);
  orbit.camOffset = Vec3(0.3f, 0.0f, -4.4f);
}

}  // namespace romp
