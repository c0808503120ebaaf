/*
 * Sends pointer clicks and direct presses through the same Reacts() check.
 */
#include "engine/ui/Button.h"

namespace romp {

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

void Button::Press() {
  if (!Reacts()) return;
  onClick.Invoke();
}

}  // namespace romp
