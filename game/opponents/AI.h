#pragma once
// A computer-controlled runner: the runner's body with steering instead of a joystick. It walks the
// course's waypoint graph from a start node, choosing a random successor at each node, aims at a point
// jittered around each node, smooths its steering, jumps by itself when its rays see a wall, a step or
// a gap ahead, and after a knock-down heads for the node nearest to where it got up.
#include <string>

#include "engine/core/Types.h"
#include "engine/time/Routine.h"
#include "game/characters/Player.h"
#include "game/core/Waypoint.h"

namespace romp {

class AI : public Player {
 public:
  Ref<Waypoint> currentWaypoint;      // the node it heads for; empty until the start chooses one
  float checkJumpRayDistance = 2.0f;  // m, the two forward rays; changed by -1, 0 or +1 once at start
  float checkJumpRayOffset = 1.0f;    // m ahead of the bot where the downward ray starts
  std::string playerName;             // display name on its tag, from its profile

  AI() { jumpSounds = false; }

  // Asks for a jump, carried out by the next per-frame step (jump volumes call it).
  void Jump() override { jump = true; }

  // Read-outs for tests and the debug view.
  bool JumpRequested() const { return jump; }
  Vec3 RandomNoisePoint() const { return randomNoisePoint; }
  Vec3 CurrentInput() const { return currentInput; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void OnRecover() override;
  void OnRespawn() override;
  // The steering: towards the current node, world-relative; the jump request. Once through, or once
  // the round is over, it stands still and takes no step.
  bool ReadInput(RunnerInput& in) override;

  // Requests a jump when the rays see a wall, a step or a gap ahead, unless the target forbids it.
  virtual void AutoJump();
  // Chooses the next target node; the course-specific bots replace it.
  virtual void GetNextWaypoint();

  // The bot's rays and its ground check, while the debug view is on.
  void DrawDebug() const;

 private:
  Routine Noise();
  Vec3 BodyPosition() const;

  bool jump = false;
  Vec3 randomNoisePoint{0.0f};
  Vec3 currentInput{0.0f};
};

}  // namespace romp
