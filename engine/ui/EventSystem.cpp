/*
 * Turns mouse and touch input into enter, exit, down, drag, up and click calls on the controls
 * under each pointer. Process runs once per frame: the mouse first, then the touches, then the
 * keyboard for a selected input field. FindHandlers picks the targets from the canvas hits, and
 * Hover, Press, Drag and Release update one Pointer record per finger or mouse. They change that
 * record before they call a control, so the callbacks see the new state.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace romp {
namespace {
EventSystem* gCurrent = nullptr;
}

EventSystem::EventSystem() : EventSystem(Input::Get()) {}

// The newest system becomes current and remembers the one before it, like a stack, so systems
// should be destroyed in the reverse order of their creation.
EventSystem::EventSystem(Input& input) : input_(input), previous_(gCurrent) {
  gCurrent = this;
  SetUiRaycaster([](Vec2 p) { return Canvas::RaycastAll(p); });
}

EventSystem::~EventSystem() {
  if (gCurrent == this) {
    gCurrent = previous_;
    // The raycaster stays installed while an earlier system takes over again; it is removed with
    // the last one.
    if (!gCurrent) SetUiRaycaster(nullptr);
  }
}

EventSystem* EventSystem::Current() {
  return gCurrent;
}

std::vector<UiRaycastHit> EventSystem::Raycast(Vec2 pixels) const {
  return Canvas::RaycastAll(pixels);
}

// Climbs from the frontmost hit towards the root. The first enabled handler gets the press, and
// the first that handles drags ends the search. For a button inside a draggable list, press is the
// button and drag is the list; for a handler that drags itself, both are the same.
EventSystem::Handlers EventSystem::FindHandlers(Vec2 pixels) const {
  Handlers out;
  const std::vector<UiRaycastHit> hits = Raycast(pixels);
  if (hits.empty()) return out;
  // The frontmost element decides; a control takes the events of everything below it in its subtree.
  for (const Transform* t = &hits.front().object->GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->Owner().Components()) {
      Behaviour* b = c->AsBehaviour();
      if (!b || !b->IsAlive() || !b->Enabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(b);
      if (!h) continue;
      if (!out.press.Get()) out.press = Handler{b, h};
      if (h->HandlesDrag()) {
        out.drag = Handler{b, h};
        return out;
      }
    }
  }
  return out;
}

PointerHandler* EventSystem::HandlerAt(Vec2 pixels) const {
  return FindHandlers(pixels).press.Get();
}

PointerHandler* EventSystem::Selected() const {
  return selected_.Get();
}

PointerHandler* EventSystem::Pressed(int pointerId) const {
  // Uses find, since indexing would create a record for an unknown pointer.
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() || !it->second.down ? nullptr : it->second.pressed.Get();
}

void EventSystem::SetSelected(PointerHandler* handler) {
  PointerHandler* old = selected_.Get();
  if (old == handler) return;
  // Cleared before OnDeselect, so that a control asking for the selection in that call finds none.
  // A handler that is not a Behaviour leaves nothing selected.
  selected_ = {};
  if (old) old->OnDeselect();
  if (auto* b = dynamic_cast<Behaviour*>(handler)) {
    selected_ = Handler{b, handler};
    handler->OnSelect();
  }
}

PointerEvent EventSystem::Event(int id, const Pointer& p, Vec2 position) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  e.delta = p.seen ? position - p.position : Vec2(0.0f);
  // With no press under way, the press position is simply the current one.
  e.pressPosition = p.down ? p.pressPosition : position;
  return e;
}

void EventSystem::Hover(int id, Pointer& p, const Handler& under, Vec2 position) {
  // Compares the resolved handlers, so moving between two graphics of one control sends no exit
  // and enter.
  if (p.hovered.Get() == under.Get()) return;
  const PointerEvent e = Event(id, p, position);
  PointerHandler* old = p.hovered.Get();
  p.hovered = under;
  if (old) old->OnPointerExit(e);
  if (PointerHandler* h = under.Get()) h->OnPointerEnter(e);
}

void EventSystem::Press(int id, Pointer& p, const Handlers& under, Vec2 position) {
  PointerHandler* h = under.press.Get();
  // A press on empty space, or on a control that does not take the selection, clears it. The old
  // control hears OnDeselect before the new one hears OnPointerDown.
  SetSelected(h && h->Selects() ? h : nullptr);
  p.down = true;
  p.pressPosition = position;
  p.pressed = under.press;
  // Kept only when it differs from the pressed control, so that Drag has a handover to make just
  // when there is another handler to take it.
  p.dragger = under.drag.Get() != h ? under.drag : Handler{};
  if (h) h->OnPointerDown(Event(id, p, position));
}

void EventSystem::Drag(int id, Pointer& p, Vec2 position) {
  // The distance counts from where the press began, not from the last frame. Past the threshold
  // the first control gets OnPointerUp without a click and the dragger becomes the pressed one.
  // Clearing dragger makes this happen once per press, and the button can no longer be clicked on
  // release.
  if (p.dragger.Get() && glm::length(position - p.pressPosition) >= kDragThreshold) {
    const PointerEvent e = Event(id, p, position);
    PointerHandler* first = p.pressed.Get();
    p.pressed = p.dragger;
    p.dragger = {};
    if (first) first->OnPointerUp(e);
    if (PointerHandler* list = p.pressed.Get()) list->OnPointerDown(e);
  }
  if (PointerHandler* h = p.pressed.Get()) h->OnDrag(Event(id, p, position));
}

void EventSystem::Release(int id, Pointer& p, const Handler& under, Vec2 position, bool click) {
  // Built before down is cleared, since Event would otherwise report the release point as the
  // press position.
  const PointerEvent e = Event(id, p, position);
  PointerHandler* h = p.pressed.Get();
  p.down = false;
  p.pressed = {};
  p.dragger = {};
  if (!h) return;
  h->OnPointerUp(e);
  // A click needs the same handler under the pointer as the one still pressed, and follows
  // OnPointerUp.
  if (click && under.Get() == h) h->OnPointerClick(e);
}

bool EventSystem::MouseNeedsTest(Vec2 position) {
  if (!mousePresent_) {
    const Platform* platform = CurrentPlatform();
    bool pressed = false;
    for (int b = 0; b < int(MouseButton::Count); ++b) {
      const auto button = MouseButton(b);
      pressed = pressed || input_.GetMouseButton(button) || input_.GetMouseButtonDown(button) ||
                input_.GetMouseButtonUp(button);
    }
    // Once a mouse has shown itself this stays true. Until then no test runs, and
    // DrawnLayoutRevision is not called, which spares DrawAll the hashing.
    mousePresent_ = (platform && !platform->Headless()) || position != Vec2(0.0f) || pressed;
    if (!mousePresent_) return false;
  }
  const MouseTest now{true, position, SceneObject::HierarchyRevision(), Canvas::DrawnLayoutRevision(),
                      Canvas::DrawAllCount()};
  // A button edge forces a fresh test, so presses and releases do not act on a remembered result.
  const bool edge = input_.GetMouseButtonDown(MouseButton::Left) || input_.GetMouseButtonUp(MouseButton::Left);
  // Without a draw since the last test there is no drawn layout to tell a change by.
  const bool same = mouseTest_.done && !edge && mouseTest_.position == now.position &&
                    mouseTest_.hierarchy == now.hierarchy && mouseTest_.layout == now.layout &&
                    mouseTest_.draws != now.draws;
  mouseTest_ = now;
  return !same;
}

void EventSystem::ProcessMouse() {
  const Vec2 position = input_.MousePosition();
  Pointer& p = pointers_[PointerEvent::kMouse];
  // When no test is needed, the handlers found last time are used again.
  if (MouseNeedsTest(position)) mouseFound_ = FindHandlers(position);
  const Handlers found = mouseFound_;
  const Handler& under = found.press;
  Hover(PointerEvent::kMouse, p, under, position);
  // With mouse-as-touch the button also plays a finger; the finger's events stand for it.
  if (!Settings::Get().mouseAsTouch) {
    const bool downEdge = input_.GetMouseButtonDown(MouseButton::Left);
    const bool upEdge = input_.GetMouseButtonUp(MouseButton::Left);
    const bool held = input_.GetMouseButton(MouseButton::Left);
    // Both edges in one frame: a release of the old press, or a whole click within the frame.
    if (upEdge && p.down) Release(PointerEvent::kMouse, p, under, position, true);
    if (downEdge) {
      Press(PointerEvent::kMouse, p, found, position);
      // A button already up again means that the whole click fell within this frame.
      if (!held) Release(PointerEvent::kMouse, p, under, position, true);
    }
    // Catches a button that is up without an up edge having been seen; the press ends without a
    // click.
    if (!held && p.down) Release(PointerEvent::kMouse, p, under, position, false);
  }
  if (p.down && p.seen && position != p.position) Drag(PointerEvent::kMouse, p, position);
  // Stored last, because the movement test and the event's delta above need the previous position.
  p.position = position;
  p.seen = true;
}

void EventSystem::ProcessTouches() {
  for (auto& [id, p] : pointers_) {
    // Fingers still reported set this again below; the last loop drops those that do not.
    if (id != PointerEvent::kMouse) p.seen = false;
  }
  for (const Touch& t : input_.Touches()) {
    const int id = t.fingerId;
    Pointer& p = pointers_[id];
    const bool known = p.down || p.hovered.Get();
    const Handlers found = FindHandlers(t.position);
    const Handler& under = found.press;
    switch (t.phase) {
      case Touch::Phase::Began:
        // A finger id that begins again while still down lost its end, so the old press is let go
        // without a click.
        if (p.down) Release(id, p, under, t.position, false);
        Hover(id, p, under, t.position);
        Press(id, p, found, t.position);
        break;
      case Touch::Phase::Moved:
      case Touch::Phase::Stationary:
        if (!known) break;  // down before the UI was there: not ours
        Hover(id, p, under, t.position);
        if (p.down && t.position != p.position) Drag(id, p, t.position);
        break;
      case Touch::Phase::Ended:
      case Touch::Phase::Cancelled:
        // Ended may click, Cancelled does not. The empty hover afterwards sends the exit, and the
        // last loop then erases the record.
        if (p.down) Release(id, p, under, t.position, t.phase == Touch::Phase::Ended);
        Hover(id, p, Handler{}, t.position);
        break;
    }
    p.position = t.position;
    p.seen = true;
  }
  // A finger that vanished without ending lets go of what it held.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    Pointer& p = it->second;
    const bool ended = !p.down && !p.hovered.Get();
    // Also erases records with neither a press nor a hover, such as those made for ignored
    // fingers. The mouse record stays.
    if (it->first != PointerEvent::kMouse && (!p.seen || ended)) {
      if (p.down) Release(it->first, p, Handler{}, p.position, false);
      Hover(it->first, p, Handler{}, p.position);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventSystem::Process() {
  ProcessMouse();
  ProcessTouches();
  // Comes last, so a field selected by a press in this frame already receives this frame's keys.
  if (auto* field = dynamic_cast<InputField*>(Selected())) field->ProcessKeyboard(input_);
}

}  // namespace romp
