#pragma once
// Assembles a round scene around a course, so that a course builder supplies only its layout. Given
// the course built with the course kit, BuildRound adds and wires everything a round needs:
//
//   - the session objects (save, language, level sequence, ads; copies give way to the menu's ones),
//     the sun and the sky;
//   - the input, the main camera with the orbit camera (disabled until the flight ends);
//   - the HUD (GameCanvas) and one name tag per runner;
//   - the round driver (Run unless told otherwise) with the start checkpoint, the waypoints, the
//     flight, the runners, the tags, the name pool and the target;
//   - the player's runner and the bots, built from the runner template on the start grid (the player
//     on a random spot of it), and a jump trigger on every jump volume of the course;
//   - the ceremony (PlayerFilter) with its pedestals, camera, confetti and five sounds;
//   - the pause menu (PauseMenu) with its settings page and the touch HUD's pause control;
//   - the frame rate following the display (Framerate), and on request a screenshot key.
//
//   CourseKit kit(scene);
//   const Tournament::StageRule stage = Tournament::Rule(Tournament::Stage::Middle);
//   ... the course: islands, hazards, checkpoints, kit.Goal, kit.StartGrid(..., stage.runners, ...), ...
//   RoundSpec spec;
//   spec.bots = stage.runners - 1;
//   spec.qualifiedTarget = stage.qualifiers;
//   spec.flightStart = {.position = Vec3(0, 25, 120), .lookAt = Vec3(0, 0, 90)};
//   spec.flightEnd = {.position = Vec3(0, 5, -8), .lookAt = Vec3(0, 1, 6)};
//   spec.pedestals = PedestalRows(Vec3(60, 0, 0), stage.runners, 8, 2.2f);
//   spec.ceremonyCamera = {.position = Vec3(60, 4, -9), .lookAt = Vec3(60, 1.5f, 1)};
//   BuiltRound round = BuildRound(kit, spec);
//
// The course must have a start grid with a spot per runner, at least one checkpoint (the first one
// added is where everyone starts, unless startCheckpoint is set) and a goal. Waypoint nodes of the
// kit that carry a Waypoint are the bots' graph, in the order they were added. Anything missing is
// reported in one line and given a safe stand-in.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/core/Waypoint.h"
#include "game/rules/Tournament.h"

namespace romp {

class AI;
class Camera;
class Checkpoint;
class GameCanvas;
class Minigame;
class MobileController;
class PauseMenu;
class Player;
class PlayerFilter;
class ThirdPersonOrbitCamBasic;

// A camera placed at position, looking at lookAt (world, m).
struct CameraPose {
  Vec3 position{0.0f};
  Vec3 lookAt{0.0f, 0.0f, 1.0f};
  Quat Rotation() const;
};

// Builds a bot standing at a world pose from the runner options (name, skin, tuning) the assembler
// chose; returns its behaviour. The default builds a plain AI with the runner template.
using BotFactory = std::function<AI&(Scene& scene, const Vec3& position, const Quat& rotation,
                                     const RunnerOptions& options)>;
// Adds the round driver to its object; the default adds Run.
using DriverFactory = std::function<Minigame&(SceneObject& object)>;

template <class T>
BotFactory BotsAs() {
  return [](Scene& scene, const Vec3& position, const Quat& rotation, const RunnerOptions& options) -> AI& {
    return BuildRunnerAs<T>(scene, position, rotation, options);
  };
}
template <class T>
DriverFactory DriverAs() {
  return [](SceneObject& object) -> Minigame& { return object.AddComponent<T>(); };
}

struct RoundSpec {
  // Unless set, a Middle round: the runners are the bots and the player, and qualifiedTarget of them
  // must reach the goal to end the round.
  int bots = Tournament::Rule(Tournament::Stage::Middle).runners - 1;
  int qualifiedTarget = Tournament::Rule(Tournament::Stage::Middle).qualifiers;

  // The opening flight: from flightStart to flightEnd in flightSeconds, shaped by flightCurve. Left
  // unset, it starts high over the first goal and ends behind the start grid.
  std::optional<CameraPose> flightStart;
  std::optional<CameraPose> flightEnd;
  float flightSeconds = 5.0f;
  AnimationCurve flightCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  // The ceremony: one pedestal position (its floor, world) per runner, bots first and the player's
  // last, each turned to face the ceremony camera. The camera left unset looks at the pedestals from
  // their -z side. winnerOffset is where the camera closes in to, from a single winner; left unset,
  // 4 m in front of the winner towards the camera and 1.2 m up.
  std::vector<Vec3> pedestals;
  std::optional<CameraPose> ceremonyCamera;
  std::optional<Vec3> winnerOffset;

  // The bots' graph where it does not follow from the kit's nodes: the nodes a bot may start at
  // (unset: every node that is no other node's successor) and the start checkpoint (unset: the first
  // checkpoint of the course).
  std::vector<Ref<Waypoint>> startWaypoints;
  Ref<Checkpoint> startCheckpoint;

  BotFactory makeBot;                 // unset: plain AI
  DriverFactory makeDriver;           // unset: Run
  std::vector<std::string> names;     // the bots' name pool; unset: the shipped pool
  RunnerTuning tuning;                // every runner's feel
  std::optional<bool> touchControls;  // unset: the saved setting
  std::optional<Key> captureKey;      // a developer's screenshot key (CameraCapture); unset: none
};

// What BuildRound made, for the course builder's own additions and for tests.
struct BuiltRound {
  Minigame* driver = nullptr;
  GameCanvas* hud = nullptr;
  PlayerFilter* ceremony = nullptr;
  Player* player = nullptr;
  std::vector<AI*> bots;  // in AIPlayers order
  ThirdPersonOrbitCamBasic* orbit = nullptr;
  Camera* camera = nullptr;
  MobileController* input = nullptr;
  PauseMenu* pause = nullptr;
};

// Adds the round to the kit's scene; call it after the course is built.
BuiltRound BuildRound(CourseKit& kit, const RoundSpec& spec);

// Pedestal floors in rows of perRow, spacing apart, the first row centred on frontCentre and later
// rows stepping along +z and 0.35 m up, so every runner stays in view of a camera on the -z side.
std::vector<Vec3> PedestalRows(const Vec3& frontCentre, int count, int perRow, float spacing);

}  // namespace romp
