#pragma once
// What the event system tells the control under a pointer. The event system sends each event to
// the first control met walking up from the frontmost element under the pointer to its ancestors.
#include "engine/core/Types.h"

namespace romp {

struct PointerEvent {
  static constexpr int kMouse = -1;
  int pointerId = kMouse;     // kMouse, or the finger id of a touch
  Vec2 position{0.0f};        // pixels now, top-left origin
  Vec2 delta{0.0f};           // pixels moved since the last frame
  Vec2 pressPosition{0.0f};   // pixels where the pointer went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The pointer came over the control (the mouse), or pressed it (a finger).
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  // The pointer that went down on this control was lifted (wherever it is now).
  virtual void OnPointerUp(const PointerEvent&) {}
  // Lifted over the same control it went down on.
  virtual void OnPointerClick(const PointerEvent&) {}
  // The pointer that went down on this control moved.
  virtual void OnDrag(const PointerEvent&) {}
  // A press on this control made it the selected one / a press elsewhere took that away.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Whether a press on the control makes it the selected one (input fields).
  virtual bool Selects() const { return false; }
  // Whether the control takes drags (a joystick, a scrolled list). A drag that starts on a control
  // that does not (a button in a list) passes to the nearest one above it that does once the pointer
  // has moved EventSystem::kDragThreshold pixels: the first control's press ends without a click and
  // the second gets OnPointerDown (with the original press position) and the drags from then on.
  virtual bool HandlesDrag() const { return false; }
};

}  // namespace romp
