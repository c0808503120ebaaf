#pragma once
// The common part of buttons and input fields: the interactable switch and the state looks. The
// target graphic is tinted by the state's colour: normal, highlighted (the mouse over it), pressed
// (held down on it while over it) and disabled (not interactable, its own look, optionally with its
// own sprite).
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace romp {
struct Sprite;

class Selectable : public Behaviour, public PointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Ref<Graphic> targetGraphic;  // the graphic the looks tint; null: the first one on the object
  Color normalColor = Color::White;
  Color highlightedColor{0.93f, 0.93f, 0.93f, 1.0f};
  Color pressedColor{0.76f, 0.76f, 0.76f, 1.0f};
  Color disabledColor{0.72f, 0.72f, 0.72f, 0.55f};
  std::shared_ptr<Sprite> disabledSprite;  // shown by an image target while not interactable
  float fadeDuration = 0.08f;              // seconds (unscaled) the tint takes to reach a new state's colour

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The look it shows now.
  State CurrentState() const;
  // Switched on, shown and interactable: it reacts to pointers.
  bool Reacts() const;
  // A key or pad direction while the control has the keyboard focus (x right, y down, one axis at a
  // time). True when the control took it (a slider steps, a choice turns), so the focus stays put.
  virtual bool OnMove(Vec2 direction) { return (void)direction, false; }

  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 protected:
  Graphic* Target() const;
  // Sets the look of the current state at once (no fade).
  void SnapLook();

 private:
  Color StateColor(State s) const;
  bool interactable_ = true;
  int hovering_ = 0;      // pointers over it
  bool pressed_ = false;  // held down on it
  bool pressedOver_ = false;
  int pressPointer_ = 0;
  Color shown_ = Color::White;
  bool snapNext_ = true;
};

}  // namespace romp
