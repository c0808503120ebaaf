/*
 * Polls input each update and hands a press to the HUD's SpectateNextPlayer; the joined test means
 * several presses in one frame advance only once.
 */
#include "game/round/SpectateKeys.h"

#include "engine/input/Input.h"
#include "game/round/GameCanvas.h"

namespace romp {

void SpectateKeys::OnUpdate() {
  GameCanvas* hud = GameCanvas::Instance.Get();
  if (!hud || !hud->spectating || !hud->spectating->ActiveInHierarchy()) return;
  const Input& in = Input::Get();
  if (in.GetKeyDown(Key::Tab) || in.GetGamepadButtonDown(Gamepad::Button::RightShoulder) ||
      in.GetGamepadButtonDown(Gamepad::Button::North)) {
    hud->SpectateNextPlayer();
  }
}

}  // namespace romp
