#pragma once
// An on-screen joystick: a round pad whose handle follows the pointer that pressed the pad, within
// the pad's radius. Its values are the handle's offset over the radius, -1..1 per axis, with the
// axis snapping applied, and go back to 0 when that pointer is lifted. The pad and the handle are
// UI elements on the layer named "Joystick", so touch code can tell a joystick finger from a camera
// finger by ray casting the UI.
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace romp {

class OnScreenJoystick : public Behaviour, public PointerHandler {
 public:
  bool snapX = false;  // report only -1, 0 or 1 horizontally
  bool snapY = false;  // report only -1, 0 or 1 vertically
  Ref<RectTransform> handle;  // the knob that follows the pointer (a child of the pad)
  float movementRange = 0.0f;  // UI units the handle may move from the centre; 0: half the pad's smaller side

  // -1..1, right positive, with snapping applied; 0 once the pointer is lifted.
  float Horizontal() const;
  // -1..1, up positive, with snapping applied.
  float Vertical() const;
  // Sets the raw handle offset (-1..1 per axis, length at most 1); the UI calls it while dragging.
  void SetRawValue(float x, float y);
  // A pointer holds the pad.
  bool IsHeld() const { return pointer_ != kNone; }
  bool HandlesDrag() const override { return true; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  static constexpr int kNone = -1000;
  void Follow(Vec2 screenPoint);
  void Release();

  float rawX_ = 0.0f;
  float rawY_ = 0.0f;
  int pointer_ = kNone;
};

}  // namespace romp
