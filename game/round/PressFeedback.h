#pragma once
// Makes a control feel pressable: it sinks while held down, swells a little under the mouse, and springs
// back when let go. Works on the control of its own object (a button or a field).
#include "engine/scene/Behaviour.h"

namespace romp {

class PressFeedback : public Behaviour {
 public:
  float pressedScale = 0.92f;  // while held down
  float hoverScale = 1.04f;    // while the mouse is over it
  float sharpness = 22.0f;     // how fast it follows (1/s)

  // The scale it shows now.
  float Scale() const { return scale_; }

  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  float scale_ = 1.0f;
  float velocity_ = 0.0f;
};

}  // namespace romp
