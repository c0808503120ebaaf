#pragma once
// The playground: a course piece to run in, with every moving obstacle, and no round driver.
#include <functional>

#include "engine/scene/Scene.h"

namespace romp {

class Player;

struct PlaygroundOptions {
  int runners = 1;             // the first is the player's; the camera follows it
  bool touchControls = false;  // on-screen joystick and jump button
};

// Builds the course and its runners into scene.
void BuildPlayground(Scene& scene, const PlaygroundOptions& options);

// The runner builder the playground uses; the character prefab installs a full one.
using RunnerFactory = std::function<Player&(Scene& scene, const Vec3& position, int index)>;
void SetPlaygroundRunnerFactory(RunnerFactory factory);

}  // namespace romp
