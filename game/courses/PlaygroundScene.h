#pragma once
// The playground: a course piece to run in, with every moving obstacle, and no round driver.
#include "engine/scene/Scene.h"

namespace romp {

struct PlaygroundOptions {
  int runners = 1;             // the first is the player's; the camera follows it
  bool touchControls = false;  // on-screen joystick and jump button
  bool hints = true;           // the controls' hints, until the player has played a few seconds
};

// Builds the course and its runners into scene.
void BuildPlayground(Scene& scene, const PlaygroundOptions& options);

}  // namespace romp
