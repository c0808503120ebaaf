/*
 * Runs frames back to back, blocking the caller until one returns false.
 */
#include "engine/loop/FrameDriver.h"

namespace romp {

void DriveFrames(Platform& /*platform*/, const std::function<bool()>& frame) {
  while (frame()) {
  }
}

}  // namespace romp
