#pragma once
// Sends the pointers to the UI once per frame, right after the input is gathered and before any
// behaviour's per-frame hook, so a button's actions run before the game reads the frame. Every
// pointer (the mouse and each finger) is ray cast against the canvases; the frontmost element's
// nearest control (itself or an ancestor) gets the events. It also keeps the selected control (the
// input field being edited) and feeds it the keyboard. Constructing one installs its ray cast as
// the one RaycastUi uses.
#include <map>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRaycast.h"

namespace romp {

class Input;

class EventSystem {
 public:
  static constexpr float kDragThreshold = 12.0f;  // pixels a press moves before a drag passes to a list

  explicit EventSystem(Input& input);
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system made last that still exists, or null.
  static EventSystem* Current();

  // One frame: the mouse, then every touch, then keyboard editing of the selected field. The mouse is
  // tested against the UI only when it moved, a button went down or up, or the UI under it may have
  // changed; never while there is no mouse (headless, until something moves or presses it).
  void Process();
  // Every raycast-target UI element under the point (pixels, top-left origin), front to back.
  std::vector<UiRaycastHit> Raycast(Vec2 pixels) const;
  // Whether some UI element takes pointer hits at the point.
  bool IsPointerOverUi(Vec2 pixels) const { return !Raycast(pixels).empty(); }
  // The control under the point that would get a press there, or null.
  PointerHandler* HandlerAt(Vec2 pixels) const;

  // The selected control (the input field being edited), or null.
  PointerHandler* Selected() const;
  // Deselects the old control and selects the new one (null: none).
  void SetSelected(PointerHandler* handler);
  // The control the pointer went down on and still holds, or null (PointerEvent::kMouse or a finger id).
  PointerHandler* Pressed(int pointerId) const;

 private:
  struct Handler {
    Ref<Behaviour> owner;
    PointerHandler* handler = nullptr;
    PointerHandler* Get() const { return owner ? handler : nullptr; }
  };
  struct Pointer {
    bool down = false;
    bool seen = false;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Handler pressed;
    Handler dragger;  // the control above the pressed one that takes over once the pointer drags
    Handler hovered;
  };
  // What the last pointer test of the mouse found, and what it was made against: a still mouse over
  // an unchanged UI finds the same again.
  struct MouseTest {
    bool done = false;
    Vec2 position{0.0f};
    uint64_t hierarchy = 0;  // SceneObject::HierarchyRevision()
    uint64_t layout = 0;     // Canvas::DrawnLayoutRevision()
    uint64_t draws = 0;      // Canvas::DrawAllCount()
  };
  struct Handlers {
    Handler press;  // the nearest control to the frontmost element
    Handler drag;   // the nearest one that takes drags
  };
  Handlers FindHandlers(Vec2 pixels) const;
  void Drag(int id, Pointer& p, Vec2 position);
  PointerEvent Event(int id, const Pointer& p, Vec2 position) const;
  void Hover(int id, Pointer& p, const Handler& under, Vec2 position);
  void Press(int id, Pointer& p, const Handlers& under, Vec2 position);
  void Release(int id, Pointer& p, const Handler& under, Vec2 position, bool click);
  bool MouseNeedsTest(Vec2 position);
  void ProcessMouse();
  void ProcessTouches();

  Input& input_;
  std::map<int, Pointer> pointers_;
  Handler selected_;
  MouseTest mouseTest_;
  Handlers mouseFound_;
  bool mousePresent_ = false;  // a window's pointer, or one that scripts or tests have moved or pressed
  EventSystem* previous_ = nullptr;
};

}  // namespace romp
