#pragma once
// Makes a window run aim at the display's refresh rate: the frame loop paces frames to it.
#include "engine/scene/Behaviour.h"

namespace romp {

class Framerate : public Behaviour {
 public:
  // Sets the target frame rate to the refresh rate of the screen's current mode.
  void OnCreate() override;
};

}  // namespace romp
