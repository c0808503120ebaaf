#include "game/characters/JumpButton.h"

#include "game/characters/MobileController.h"

namespace romp {

void JumpButton::OnPointerDown(const PointerEvent&) {
  MobileController* c = controller ? controller.Get() : MobileController::Instance.Get();
  if (c) c->PressJump();
}

}  // namespace romp
