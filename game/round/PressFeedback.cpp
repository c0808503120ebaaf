/*
 * Each late update moves the object's scale on a damped spring towards a target chosen from the
 * state of the control beside it. Enabling the object puts the spring back at rest at normal size.
 */
#include "game/round/PressFeedback.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

namespace romp {

void PressFeedback::OnEnable() {
  scale_ = 1.0f;
  velocity_ = 0.0f;
  GetTransform().localScale = Vec3(1.0f);
}

void PressFeedback::OnLateUpdate() {
  const Selectable* control = Owner().GetComponent<Selectable>();
  float target = 1.0f;
  if (control) {
    switch (control->CurrentState()) {
      case Selectable::State::Pressed:
        target = pressedScale;
        break;
      case Selectable::State::Highlighted:
        target = hoverScale;
        break;
      default:
        break;
    }
  }
  // A damped spring: the release overshoots a touch, which reads as a bounce.
  const float dt = std::min(Time::UnscaledDeltaTime(), 0.05f);
  // Critical damping would be 2 * sharpness; 1.1 gives a ratio of 0.55, hence the overshoot.
  const float stiffness = sharpness * sharpness, damping = 1.1f * sharpness;
  velocity_ += (stiffness * (target - scale_) - damping * velocity_) * dt;
  scale_ += velocity_ * dt;
  GetTransform().localScale = Vec3(scale_, scale_, 1.0f);
}

}  // namespace romp
