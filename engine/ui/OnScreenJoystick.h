#pragma once
// An on-screen joystick: a round pad whose handle follows the pointer; values -1..1 per axis.
// (The pointer handling and drawing come with the UI toolkit.)
#include "engine/scene/Behaviour.h"

namespace romp {

class OnScreenJoystick : public Behaviour {
 public:
  bool snapX = false;  // report only -1, 0 or 1 horizontally
  bool snapY = false;

  // -1..1, right positive, with snapping applied; 0 once the pointer is lifted.
  float Horizontal() const;
  // -1..1, up positive, with snapping applied.
  float Vertical() const;
  // Sets the raw handle offset (-1..1 per axis, length at most 1); the UI calls it while dragging.
  void SetRawValue(float x, float y);

 private:
  float rawX_ = 0.0f;
  float rawY_ = 0.0f;
};

}  // namespace romp
