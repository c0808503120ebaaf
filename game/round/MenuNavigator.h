#pragma once
// Keyboard and controller focus for a menu: the arrows, the pad's directional buttons or its left stick
// move the focus to the nearest control in that direction, Enter or the pad's south button presses the
// focused control, Escape or the east button presses the back control of the page on top. The focus
// moves only among the controls of the frontmost shown layer (a pop-up before the page beneath), and a
// ring marks the focused control while the keys or the pad are in use; the mouse or a touch hides it.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace romp {

class MenuNavigator : public Behaviour {
 public:
  struct Layer {
    Ref<SceneObject> root;  // a page or a pop-up
    Ref<Button> back;       // what Escape presses while the layer is on top (none: nothing)
    Ref<Selectable> first;  // focused when the layer comes up (none: its first control)
  };

  std::vector<Layer> layers;     // front first: the first shown one holds the focus
  Ref<RectTransform> focusRing;  // put round the focused control (a child of the canvas root)
  float ringMargin = 14.0f;      // UI units the ring stands out from the control
  float repeatDelay = 0.42f;     // seconds a held direction waits before it repeats
  float repeatInterval = 0.13f;  // seconds between repeats
  // When set, a text field pressed with a pad's button goes to it (an on-screen keyboard), since a pad
  // has no keys to type with; returns whether it took the field.
  std::function<bool(InputField&)> padTyping;

  // The focused control, when it can still take the focus.
  Selectable* Focused() const;
  // Whether the ring shows (the last input came from the keys or a pad).
  bool FocusVisible() const { return visible_; }
  // Focuses a control of the top layer and shows the ring.
  void Focus(Selectable* control);
  // The controls of the top layer that can take the focus, in scene order.
  std::vector<Selectable*> Candidates() const;
  // The control nearest to from in a direction (screen pixels, y down), or null.
  static Selectable* Nearest(const std::vector<Selectable*>& candidates, const Selectable* from,
                             Vec2 direction);

  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  const Layer* TopLayer() const;
  // Makes control the focused one, remembered for its layer, without showing or hiding the ring.
  void Adopt(Selectable* control);
  Vec2 ReadDirection();
  void Move(Vec2 direction);
  void Activate(Selectable& control);
  void ScrollIntoView(Selectable& control) const;
  void PlaceRing();

  Ref<Selectable> focused_;
  Ref<SceneObject> scope_;
  std::map<const SceneObject*, Ref<Selectable>> remembered_;  // the focus each layer last had
  bool visible_ = false;
  bool editedLastFrame_ = false;  // a field took the keys at the end of the last frame
  bool adLastFrame_ = false;      // the advertisement page covered the screen at the end of the last frame
  Vec2 heldDirection_{0.0f};
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
  Vec2 lastMouse_{-1.0f};
  float pulse_ = 0.0f;
};

}  // namespace romp
