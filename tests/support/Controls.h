#pragma once
// The player's controls at rest: no stick, no camera turn, no jump. They are shared by every runner of
// the process, so a test that moves them puts them back before and after.
#include "game/characters/MobileController.h"

namespace romp::test {

inline void ReleaseControls() {
  MobileController::Horizontal = MobileController::Vertical = 0.0f;
  MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
  MobileController::Jump = false;
}

// Releases the controls when made and again when it goes.
struct ControlsAtRest {
  ControlsAtRest() { ReleaseControls(); }
  ~ControlsAtRest() { ReleaseControls(); }
  ControlsAtRest(const ControlsAtRest&) = delete;
  ControlsAtRest& operator=(const ControlsAtRest&) = delete;
};

}  // namespace romp::test
