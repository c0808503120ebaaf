#pragma once
// What a course says about its round, as plain data: the field, the opening flight, the ceremony, the
// bots' graph where it does not follow from the kit's nodes, and the round kind with the rows its
// driver reads. The round (game/round) maps the kind to its driver and bots and assembles the scene.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/input/Key.h"
#include "game/characters/RunnerTemplate.h"
#include "game/core/Waypoint.h"
#include "game/opponents/BlockRows.h"
#include "game/opponents/DoorRows.h"
#include "game/rules/LevelInfo.h"
#include "game/rules/Tournament.h"

namespace romp {

class Checkpoint;
class CourseKit;

// A camera placed at position, looking at lookAt (world, m).
struct CameraPose {
  Vec3 position{0.0f};
  Vec3 lookAt{0.0f, 0.0f, 1.0f};
  Quat Rotation() const;
  bool operator==(const CameraPose&) const = default;
};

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

  // How the round names itself where the level catalogue does not list its scene; unset: by the
  // scene's name, as a Beginning round.
  std::optional<LevelInfo> level;

  std::vector<std::string> names;     // the bots' name pool; unset: the shipped pool
  RunnerTuning tuning;                // every runner's feel
  std::optional<bool> touchControls;  // unset: the saved setting
  std::optional<Key> captureKey;      // a developer's screenshot key (CameraCapture); unset: none
};

// Which rules a round plays by; each has its own driver and bots in the round.
enum class RoundKind {
  Race,         // first over the line go on
  Doors,        // walls of doorways, a few of each breakable
  GuessBlocks,  // rows of blocks over a drop, only a hidden path holds
};

// A course laid out on the kit, and what its round needs of it.
struct CourseRound {
  RoundKind kind = RoundKind::Race;
  RoundSpec spec;
  std::vector<DoorWayGroup> doorRows;    // Doors: the walls of doorways in course order
  std::vector<PlatformGroup> blockRows;  // GuessBlocks: the rows of blocks in course order
  Vec3 blockColliderScale{1.0f};         // GuessBlocks: a block on the path
};

// Lays a course out on the kit and says what its round needs.
using CourseLayOut = std::function<CourseRound(CourseKit& kit)>;

// Pedestal floors in rows of perRow, spacing apart, the first row centred on frontCentre and later
// rows stepping along +z and 0.35 m up, so every runner stays in view of a camera on the -z side.
std::vector<Vec3> PedestalRows(const Vec3& frontCentre, int count, int perRow, float spacing);

}  // namespace romp
