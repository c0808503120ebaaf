#pragma once
// An on/off switch: a click, Enter or the pad's confirm button flips it; left and right, while it has
// the focus, turn it off and on. The checkmark object shows while it is on, the off mark while it is off.
#include "engine/scene/Object.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Button.h"

namespace romp {

class SceneObject;

class Toggle : public Button {
 public:
  Ref<SceneObject> checkmark;  // shown while on
  Ref<SceneObject> offMark;    // shown while off (none: nothing)
  ActionList<bool> onValueChanged;

  bool IsOn() const { return on_; }
  // The actions run only for a change, and only when notify is set.
  void SetIsOn(bool on, bool notify = true);

  // Flips it, then runs the click actions.
  void Press() override;
  bool OnMove(Vec2 direction) override;
  void OnStart() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  bool on_ = false;
};

}  // namespace romp
