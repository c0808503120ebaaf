#pragma once
// A scrolled list or grid: its object's rectangle is the window (give it a RectMask), the content
// is a child that the pointer drags and the mouse wheel moves, kept so that it always covers the
// window when it is larger (and stays at the top or left when it is smaller). Buttons in the
// content still click on a tap; a press that drags passes to the list (see PointerHandler).
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace romp {

class ScrollRect : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;  // the moving child of this object
  bool horizontal = false;     // scrolls sideways
  bool vertical = true;        // scrolls up and down
  float wheelStep = 90.0f;     // UI units per mouse wheel notch

  // 0 at the top (left) end of the content, 1 at the bottom (right) end, per axis; 0 when it fits.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // Moves the content back to cover the window.
  void Clamp();
  bool IsDragging() const { return pointer_ != kNone; }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnLateUpdate() override;

 private:
  static constexpr int kNone = -1000;
  // How far the content can move on each axis (UI units, 0 when it fits), and how far it is now.
  void Extent(Vec2& range, Vec2& offset) const;
  int pointer_ = kNone;
  Vec2 start_{0.0f};
};

}  // namespace romp
