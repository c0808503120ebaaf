#pragma once
// The round driver: whether the round has started and whether its target of qualified runners is met.
// Runners read it; a scene without one is a free playground. The opening flight, the count and the
// round end are added by the round scenes.
#include "engine/scene/Behaviour.h"
#include "game/characters/Checkpoint.h"

namespace romp {

class Minigame : public Behaviour {
 public:
  static Ref<Minigame> Instance;

  Ref<Checkpoint> startCheckpoint;  // where every runner starts and first respawns
  int qualifiedTarget = 1;          // runners that must reach the goal to end the round
  int qualified = 0;                // runners that reached it so far

  // Runs before the runners, which read it at their start.
  int ExecutionOrder() const override { return -40; }
  void OnCreate() override { Instance = this; }

  bool IsGameStarted() const { return isGameStarted; }
  bool IsGameEnded() const { return qualified >= qualifiedTarget; }
  // A runner reached the goal.
  virtual void Qualified() { ++qualified; }
  // Releases the runners ("go").
  void StartRound() { isGameStarted = true; }

 protected:
  bool isGameStarted = false;
};

}  // namespace romp
