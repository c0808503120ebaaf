#pragma once
// A push button: its click actions run when a pointer that went down on it is lifted over it again,
// while it is interactable. A press that slides off and is lifted elsewhere does nothing.
#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"

namespace romp {

class Button : public Selectable {
 public:
  ActionList<> onClick;  // AddListener / RemoveAllListeners

  void OnPointerClick(const PointerEvent& e) override;
  // Runs the click actions as a click would (nothing when it does not react); what Enter or the
  // pad's confirm button does to the focused control.
  virtual void Press();
};

}  // namespace romp
