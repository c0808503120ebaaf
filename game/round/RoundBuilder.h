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
//   RoundSpec spec;  (game/courses/RoundSpec.h)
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
#include "game/courses/RoundSpec.h"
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

// What a round kind builds beyond a plain race: its bots and its driver.
struct RoundMakers {
  BotFactory makeBot;        // unset: plain AI
  DriverFactory makeDriver;  // unset: Run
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
BuiltRound BuildRound(CourseKit& kit, const RoundSpec& spec, const RoundMakers& makers = {});

// The bots and driver of a round kind.
RoundMakers MakersFor(RoundKind kind);

// The whole round scene of a course: lays it out on a kit of the scene, adds the round its kind plays
// and hands the driver the rows it reads.
BuiltRound BuildCourseRound(Scene& scene, const CourseLayOut& layOut);

}  // namespace romp
