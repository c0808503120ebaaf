#pragma once
// The on-screen jump button: a press, not a click, raises the jump request, so a jump never waits
// for the finger to lift.
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace romp {

class MobileController;

class JumpButton : public Behaviour, public PointerHandler {
 public:
  MobileController* controller = nullptr;  // the scene's controller when empty

  void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace romp
