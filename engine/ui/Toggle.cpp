/*
 * Holds the on state and keeps both marks in step with it; presses and sideways moves alike go
 * through SetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/SceneObject.h"

namespace romp {

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != on_;
  on_ = on;
  // Runs even without a change, and before the listeners, so they find the marks already up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(on_);
}

void Toggle::UpdateVisuals() {
  if (SceneObject* mark = checkmark.Get(); mark && mark->ActiveSelf() != on_) mark->SetActive(on_);
  if (SceneObject* mark = offMark.Get(); mark && mark->ActiveSelf() == on_) mark->SetActive(!on_);
}

void Toggle::Press() {
  if (!Reacts()) return;
  SetIsOn(!on_);
  Button::Press();
}

bool Toggle::OnMove(Vec2 direction) {
  if (direction.x == 0.0f || !Reacts()) return false;
  SetIsOn(direction.x > 0.0f);
  return true;
}

}  // namespace romp
