#pragma once
// What a runner reads each frame, and all it reads: the stick, the direction the stick is held in, and
// the jump button. The player's controls, a bot's steering and a replay fill it; the runner never looks
// at the keys, the camera or the bot's plans itself.
#include "engine/core/Types.h"

namespace romp {

struct RunnerInput {
  Vec2 stick{0.0f};   // -1..1 each: x sideways (right positive), y forwards; longer than 1 is capped
  float yaw = 0.0f;   // degrees about the vertical axis that "forwards" points along (0: world +z)
  bool jump = false;  // the jump button went down this frame
};

}  // namespace romp
