#pragma once
// The Guess Block round: rows of blocks over a drop, of which only those on hidden paths carry a
// runner. When the round starts, recursive paths are carved from the first row to the last, each moving
// at most one column sideways from row to row; every other block vanishes when stepped into.
#include <vector>

#include "engine/scene/Template.h"
#include "game/opponents/BlockRows.h"
#include "game/round/Minigame.h"
#include "game/obstacles/Platform.h"

namespace romp {

class GuessBlock : public Minigame, public BlockRows, public guessblock::CloudSpawner {
 public:
  // The Guess Block driver of the loaded scene; set at creation with Minigame::Instance.
  static Ref<GuessBlock> GuessBlockInstance;

  Template cloudParticle;                     // left where a block vanishes
  int recursive = 1;                          // paths carved; 0 or less carves none
  Vec3 colliderScale{1.0f};                   // m, the box of every block on a path

  void OnCreate() override;
  // The round's start, then the paths.
  void OnStart() override;

  // A copy of cloudParticle at position, with the template's own rotation.
  void SpawnCloudParticle(const Vec3& position) override;

  // The layer path blocks move to.
  static constexpr const char* kPlatformLayer = "Platform";

  // The player's autopilot crosses the rows as a bot does: onto a block known safe if there is one,
  // else a guess among those still there, switching to a block found safe meanwhile at the next check;
  // back to the first row after a fall; then on to the goal by the first start node.
  Waypoint* NextWaypointFor(Player& runner, Waypoint* current) override;
  Waypoint* WaypointAfterRespawn(Player& runner, const Vec3& position) override;
  Waypoint* RecheckWaypoint(Player& runner, Waypoint* current) override;

 private:
  // Where an autopiloted runner is in the rows.
  struct Crossing {
    Ref<Player> runner;
    int row = 0;
    Ref<guessblock::Platform> block;
  };
  void CreatePath();
  Crossing& CrossingOf(Player& runner);
  guessblock::Platform* PickBlock(int row);
  Waypoint* PastTheRows() const;

  std::vector<Crossing> crossings;
};

}  // namespace romp
