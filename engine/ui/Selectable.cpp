/*
 * Keeps the pointer and interactable flags of a control and turns them into a tint on its target
 * graphic. The pointer events only change hovering_ and pressed_; CurrentState derives the state
 * from them, and OnLateUpdate moves shown_ towards that state's colour. SnapLook runs the same
 * update with the fade skipped, for changes that must show at once.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace romp {

Graphic* Selectable::Target() const {
  return targetGraphic ? targetGraphic.Get() : Owner().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // A press does not survive being switched off, so switching on again cannot show Pressed.
  if (!interactable) pressed_ = false;
  SnapLook();
}

bool Selectable::Reacts() const {
  return interactable_ && IsActiveAndEnabled();
}

Selectable::State Selectable::CurrentState() const {
  if (!interactable_) return State::Disabled;
  // Dragging off while held shows Normal, and coming back shows Pressed again.
  if (pressed_ && hovering_ > 0) return State::Pressed;
  if (hovering_ > 0) return State::Highlighted;
  return State::Normal;
}

Color Selectable::StateColor(State s) const {
  switch (s) {
    case State::Highlighted: return highlightedColor;
    case State::Pressed: return pressedColor;
    case State::Disabled: return disabledColor;
    case State::Normal: break;
  }
  return normalColor;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  ++hovering_;
}

void Selectable::OnPointerExit(const PointerEvent&) {
  // OnDisable zeroes the count, so an exit that arrives afterwards must not take it below zero.
  hovering_ = std::max(hovering_ - 1, 0);
}

void Selectable::OnPointerDown(const PointerEvent& e) {
  if (!Reacts()) return;
  pressed_ = true;
  pressPointer_ = e.pointerId;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
  // Only the pointer that pressed last ends the press.
  if (e.pointerId == pressPointer_) pressed_ = false;
}

void Selectable::SnapLook() {
  snapNext_ = true;
  OnLateUpdate();
}

void Selectable::OnEnable() {
  SnapLook();
}

void Selectable::OnDisable() {
  hovering_ = 0;
  pressed_ = false;
  if (Graphic* g = Target()) g->SetStateTint(Color::White);
  snapNext_ = true;
}

void Selectable::OnLateUpdate() {
  Graphic* g = Target();
  // Returning here leaves snapNext_ set, so a graphic that turns up later starts without a fade.
  if (!g) return;
  const Color want = StateColor(CurrentState());
  if (snapNext_ || fadeDuration <= 0.0f) {
    shown_ = want;
    snapNext_ = false;
  } else {
    // Covers a share of the remaining difference each frame: 0.02 s with a fadeDuration of 0.08
    // goes a quarter of the way. The clamp stops a long frame from overshooting.
    shown_ = Lerp(shown_, want, std::clamp(Time::UnscaledDeltaTime() / fadeDuration, 0.0f, 1.0f));
  }
  g->SetStateTint(shown_);
  if (disabledSprite) {
    if (auto* image = dynamic_cast<Image*>(g)) image->overrideSprite = interactable_ ? nullptr : disabledSprite;
  }
}

}  // namespace romp
