#pragma once
// The Guess Block round: rows of blocks over a drop, of which only those on hidden paths carry a
// runner. When the round starts, recursive paths are carved from the first row to the last, each moving
// at most one column sideways from row to row; every other block vanishes when stepped into.
#include <vector>

#include "engine/scene/Template.h"
#include "game/round/Minigame.h"
#include "game/round/Platform.h"

namespace romp {

// One row of blocks, side by side, indexed by column.
struct PlatformGroup {
  std::vector<Ref<guessblock::Platform>> platforms;
};

class GuessBlock : public Minigame {
 public:
  // The Guess Block driver of the loaded scene; set at creation with Minigame::Instance.
  static Ref<GuessBlock> GuessBlockInstance;

  std::vector<PlatformGroup> platformGroups;  // the rows in course order
  Template cloudParticle;                     // left where a block vanishes
  int recursive = 1;                          // paths carved; 0 or less carves none
  Vec3 colliderScale{1.0f};                   // m, the box of every block on a path

  void OnCreate() override;
  // The round's start, then the paths.
  void OnStart() override;

  // A copy of cloudParticle at position, with the template's own rotation.
  void SpawnCloudParticle(const Vec3& position);

  // The layer path blocks move to.
  static constexpr const char* kPlatformLayer = "Platform";

 private:
  void CreatePath();
};

}  // namespace romp
