#pragma once
// The on-screen jump button: a press, not a click, raises the jump request, so a jump never waits
// for the finger to lift.
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "game/characters/MobileController.h"

namespace romp {

class JumpButton : public Behaviour, public PointerHandler {
 public:
  Ref<MobileController> controller;  // the scene's controller when empty

  void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace romp
