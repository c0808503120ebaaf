#pragma once
// Plays the player's runner with the bots' navigation (--autoplay). It steers exactly as a bot does,
// but through the player's own input: each frame, after the input controller has read the keys, it
// writes the controller's movement axes (relative to the camera's yaw, as a stick held that way would
// give them) and presses the jump button, one frame per press. It never touches the runner itself.
//
// It lives on an object that survives scene loads and takes up the player's runner of every round.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/Waypoint.h"
#include "game/opponents/BotRound.h"

namespace romp {

class Player;
class SceneManager;

class Autopilot : public Behaviour {
 public:
  float checkJumpRayDistance = 2.0f;  // m, the two forward rays, as a bot's before its noise
  float checkJumpRayOffset = 1.0f;    // m ahead where the downward ray starts

  // Right after the input controller, before the runners read its values.
  int ExecutionOrder() const override { return -49; }

  // Adds one to the scene that survives loads.
  static Autopilot& Install(SceneManager& scenes);

  // What it steers towards and how, for tests.
  Waypoint* CurrentWaypoint() const { return currentWaypoint.Get(); }
  Vec3 CurrentInput() const { return currentInput; }  // world, smoothed
  bool JumpPending() const { return jump; }
  Player* Runner() const { return runner.Get(); }

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  Routine Noise();
  // Takes up the player's runner of a new round driver; false while there is none.
  bool Follow(BotRound* round);
  void Release();

  Ref<BotRound> round;
  Ref<Player> runner;
  Ref<Waypoint> currentWaypoint;
  Vec3 randomNoisePoint{0.0f};
  Vec3 currentInput{0.0f};
  bool jump = false;     // a jump wanted, pressed until the runner takes off
  bool pressed = false;  // the button is down this frame
  int jumpsAtPress = 0;  // the runner's jumps when the button went down
  bool wasHitted = false;
  int fallsSeen = 0;  // the runner's falls when last looked at
  bool steering = false;  // the controller's values are ours
};

}  // namespace romp
