#pragma once
// What a runner needs of the round it runs in: whether it has started or ended, where everyone starts,
// whether the player has begun watching others, and a way to tell it that a runner reached the goal.
// The round driver derives from this (in place of Behaviour) and sets Instance at creation; like every
// scene-bound Instance it reads as absent once its scene is gone, and a scene without one is a free
// playground.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class Checkpoint;
class Player;

class RunnerRound : public Behaviour {
 public:
  // The round of the loaded scene, if it has set itself.
  static Ref<RunnerRound> Instance;

  // True from the "go" on.
  virtual bool IsGameStarted() const = 0;
  // True once enough runners reached the goal.
  virtual bool IsGameEnded() const = 0;
  // True once the player's view has gone over to the other runners for good.
  virtual bool IsSpectating() const = 0;
  // Where every runner starts and first respawns; null when the round names none.
  virtual Checkpoint* StartCheckpoint() const = 0;
  // A runner reached the goal (null: counted without a place). Returns its place, 1 for the first, or
  // 0 when it was not counted (the round was over, or the runner had qualified already).
  virtual int Qualified(const Player* runner) = 0;
};

}  // namespace romp
