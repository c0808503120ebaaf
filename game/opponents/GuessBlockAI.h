#pragma once
// The Guess Block bot: it crosses the rows of blocks one by one. While no safe block of its row is
// known it keeps guessing, drawing a new target every 0.25 s to 1 s among the blocks still there; once
// a block of its row is known safe it heads there; it leaves a row only from a safe block, and only when
// a random wait since it entered the row is over; after a fall it starts again from the first row. What
// it knows is what the blocks' flags say, shared by every runner.
#include "engine/time/Routine.h"
#include "game/opponents/AI.h"
#include "game/opponents/BlockRows.h"

namespace romp {

class GuessBlockAI : public AI {
 public:
  float maxIdleTime = 1.0f;  // s, upper bound of the random wait on a safe block

  // Read-outs for tests.
  int RowIndex() const { return platformGroupIndex; }
  bool CrossingRows() const { return PlatformGroupNow() != nullptr; }
  guessblock::Platform* CurrentPlatform() const { return currentPlatform.Get(); }
  float IdleTime() const { return idleTime; }
  float CurrentIdleTime() const { return currentIdleTime; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void GetNextWaypoint() override;
  void OnRespawn() override;

 private:
  // Whether the wait on a safe block is still drawn: on every row but the last, and on the last only
  // while none of its blocks is known safe.
  bool ShouldIdle() const;
  // Heads for the first known safe block of the row, or draws one among those left.
  void FindExploredBlock();
  // Shuffles the row and heads for the last block in it that has not vanished.
  void FindUnchartedBlock();
  void HeadFor(guessblock::Platform& block);
  Routine Noise();
  int RowCount() const;
  // The row being crossed, looked up on the course each time; null once past the last row.
  PlatformGroup* PlatformGroupNow() const;

  bool platformGroup = false;  // a row is being crossed: the one at platformGroupIndex
  Ref<guessblock::Platform> currentPlatform;
  int platformGroupIndex = 0;
  float idleTime = 0.0f;
  float currentIdleTime = 0.0f;
};

}  // namespace romp
