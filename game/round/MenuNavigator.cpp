#include "game/round/MenuNavigator.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "game/round/AdCardPage.h"

namespace romp {
namespace {

bool Editing() {
  const EventSystem* events = EventSystem::Current();
  const auto* field = events ? dynamic_cast<const InputField*>(events->Selected()) : nullptr;
  return field && field->IsFocused();
}

bool AdShown() {
  const AdCardPage* page = AdCardPage::Instance.Get();
  return page && page->IsShown();
}

Vec2 CentreOf(const Selectable& s) {
  const RectTransform* rect = s.Owner().GetComponent<RectTransform>();
  return rect ? rect->ScreenCenter() : Vec2(0.0f);
}

}  // namespace

const MenuNavigator::Layer* MenuNavigator::TopLayer() const {
  for (const Layer& layer : layers) {
    if (layer.root && layer.root->ActiveInHierarchy()) return &layer;
  }
  return nullptr;
}

std::vector<Selectable*> MenuNavigator::Candidates() const {
  std::vector<Selectable*> out;
  const Layer* top = TopLayer();
  if (!top) return out;
  for (Selectable* s : top->root->GetComponentsInChildren<Selectable>()) {
    if (s->Reacts() && s->Owner().GetComponent<RectTransform>()) out.push_back(s);
  }
  return out;
}

Selectable* MenuNavigator::Focused() const {
  Selectable* s = focused_.Get();
  if (!s || !s->Reacts()) return nullptr;
  const Layer* top = TopLayer();
  // Only a control of the layer on top keeps the focus.
  for (const Transform* t = &s->GetTransform(); t; t = t->Parent()) {
    if (top && &t->Owner() == top->root.Get()) return s;
  }
  return nullptr;
}

Selectable* MenuNavigator::Nearest(const std::vector<Selectable*>& candidates, const Selectable* from,
                                   Vec2 direction) {
  if (!from || direction == Vec2(0.0f)) return nullptr;
  const Vec2 d = glm::normalize(direction);
  const Vec2 c = CentreOf(*from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : candidates) {
    if (s == from) continue;
    const Vec2 v = CentreOf(*s) - c;
    const float along = glm::dot(v, d);
    if (along <= 1.0f) continue;
    // Straight ahead beats off to the side: a control in the same row or column wins over a nearer
    // one that is far across.
    const float across = std::abs(v.x * d.y - v.y * d.x);
    const float score = along + 2.5f * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void MenuNavigator::Adopt(Selectable* control) {
  focused_ = control;
  if (!control) return;
  if (const Layer* top = TopLayer()) remembered_[top->root.Get()] = control;
  ScrollIntoView(*control);
}

void MenuNavigator::Focus(Selectable* control) {
  Adopt(control);
  visible_ = control != nullptr;
}

Vec2 MenuNavigator::ReadDirection() {
  const Input& input = Input::Get();
  Vec2 pressed(0.0f);
  // Keys repeat by the system's own rate; the pad's buttons and stick by ours.
  if (input.GetKeyRepeat(Key::Up)) pressed = Vec2(0.0f, -1.0f);
  if (input.GetKeyRepeat(Key::Down)) pressed = Vec2(0.0f, 1.0f);
  if (input.GetKeyRepeat(Key::Left)) pressed = Vec2(-1.0f, 0.0f);
  if (input.GetKeyRepeat(Key::Right)) pressed = Vec2(1.0f, 0.0f);
  if (pressed != Vec2(0.0f)) return pressed;

  Vec2 held(0.0f);
  if (input.GetGamepadButton(Gamepad::Button::DpadUp)) held = Vec2(0.0f, -1.0f);
  if (input.GetGamepadButton(Gamepad::Button::DpadDown)) held = Vec2(0.0f, 1.0f);
  if (input.GetGamepadButton(Gamepad::Button::DpadLeft)) held = Vec2(-1.0f, 0.0f);
  if (input.GetGamepadButton(Gamepad::Button::DpadRight)) held = Vec2(1.0f, 0.0f);
  const Vec2 stick = input.LeftStick();
  if (held == Vec2(0.0f) && glm::length(stick) > 0.55f) {
    // The stick's y is up; the screen's is down. The larger component decides.
    held = std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                 : Vec2(0.0f, stick.y > 0 ? -1.0f : 1.0f);
  }
  if (held != heldDirection_) {
    heldDirection_ = held;
    heldFor_ = 0.0f;
    nextRepeat_ = repeatDelay;
    return held;
  }
  if (held == Vec2(0.0f)) return held;
  heldFor_ += Time::UnscaledDeltaTime();
  if (heldFor_ < nextRepeat_) return Vec2(0.0f);
  nextRepeat_ += repeatInterval;
  return held;
}

void MenuNavigator::Move(Vec2 direction) {
  const std::vector<Selectable*> candidates = Candidates();
  Selectable* from = Focused();
  if (!visible_ || !from) {
    // The first press shows where the focus is rather than moving it. With nothing to focus yet (a
    // page whose controls appear later) the keys are still in use, and the ring shows when they do.
    Selectable* pick = from ? from : (candidates.empty() ? nullptr : candidates.front());
    if (pick) {
      Focus(pick);
    } else {
      visible_ = true;
    }
    return;
  }
  // A slider, switch or choice takes left and right for its value.
  if (from->OnMove(direction)) return;
  if (Selectable* next = Nearest(candidates, from, direction)) Focus(next);
}

void MenuNavigator::Activate(Selectable& control) {
  if (auto* button = dynamic_cast<Button*>(&control)) {
    button->Press();
  } else if (auto* field = dynamic_cast<InputField*>(&control)) {
    if (padTyping && Input::Get().LastDevice() == InputDevice::Gamepad && padTyping(*field)) return;
    field->ActivateInputField();
  }
}

void MenuNavigator::ScrollIntoView(Selectable& control) const {
  ScrollRect* list = control.Owner().GetComponentInParent<ScrollRect>();
  const RectTransform* rect = control.Owner().GetComponent<RectTransform>();
  const RectTransform* window = list ? list->Owner().GetComponent<RectTransform>() : nullptr;
  if (!list || !rect || !window || !list->content) return;
  const UiRect shown = window->ScreenRect(), item = rect->ScreenRect();
  if (shown.size.y <= 0.0f) return;
  const float unitsPerPixel = window->Size().y / shown.size.y;
  const float pad = 16.0f / std::max(unitsPerPixel, 1e-6f);
  float shift = 0.0f;  // pixels the content moves down
  if (item.min.y - pad < shown.min.y) {
    shift = shown.min.y - (item.min.y - pad);
  } else if (item.Max().y + pad > shown.Max().y) {
    shift = shown.Max().y - (item.Max().y + pad);
  }
  if (shift == 0.0f) return;
  list->content->anchoredPosition.y += shift * unitsPerPixel;
  list->Clamp();
}

void MenuNavigator::OnUpdate() {
  const Input& input = Input::Get();
  const bool adNow = AdShown();
  const Layer* top = TopLayer();
  const bool editing = Editing() || editedLastFrame_;
  if (adNow || adLastFrame_ || !top) return;

  // A new page or pop-up on top, or a focused control gone: the layer's remembered control, else its
  // first, else any of its controls takes the focus.
  if (scope_.Get() != top->root.Get() || !Focused()) {
    const bool newScope = scope_.Get() != top->root.Get();
    scope_ = top->root;
    Ref<Selectable> again = remembered_[top->root.Get()];
    Selectable* pick = again && again->Reacts() ? again.Get() : nullptr;
    if (!pick && top->first && top->first->Reacts()) pick = top->first.Get();
    if (!pick) {
      const std::vector<Selectable*> candidates = Candidates();
      pick = candidates.empty() ? nullptr : candidates.front();
    }
    // The ring keeps to what the player last used: keys keep it, a pointer keeps it hidden.
    if (pick || newScope) Adopt(pick);
  }

  // The mouse or a finger takes over from the keys.
  const Vec2 mouse = input.MousePosition();
  if ((lastMouse_.x >= 0.0f && mouse != lastMouse_) || input.GetMouseButtonDown(MouseButton::Left) ||
      input.TouchCount() > 0) {
    visible_ = false;
  }
  lastMouse_ = mouse;

  // A field being edited owns the keys, also the Enter or Escape that ended the edit.
  if (editing) return;
  const Vec2 direction = ReadDirection();
  if (direction != Vec2(0.0f)) Move(direction);
  if (input.GetButtonDown("Submit")) {
    if (Selectable* s = Focused(); s && visible_) {
      Activate(*s);
    } else {
      Move(Vec2(0.0f));  // the first press shows the focus
    }
  }
  if (input.GetButtonDown("Cancel")) {
    if (Button* back = top->back.Get(); back && back->Reacts()) back->Press();
  }
}

void MenuNavigator::PlaceRing() {
  RectTransform* ring = focusRing.Get();
  if (!ring) return;
  Selectable* s = Focused();
  const bool show = visible_ && s && !AdShown();
  if (ring->Owner().ActiveSelf() != show) ring->Owner().SetActive(show);
  if (!show) return;
  const RectTransform* rect = s->Owner().GetComponent<RectTransform>();
  const RectTransform* parent = ring->ParentRect();
  if (!rect || !parent) return;
  const UiRect item = rect->ScreenRect(), space = parent->ScreenRect();
  if (space.size.x <= 0.0f || space.size.y <= 0.0f) return;
  // The ring's parent fills the screen: pixels to its UI units by its own scale.
  const Vec2 unitsPerPixel = parent->Size() / space.size;
  ring->SetAnchor(Vec2(0.0f));
  ring->pivot = Vec2(0.5f);
  ring->anchoredPosition = (item.Center() - space.min) * unitsPerPixel;
  pulse_ += Time::UnscaledDeltaTime();
  const float grow = ringMargin * (1.0f + 0.25f * std::sin(pulse_ * 6.0f));
  ring->sizeDelta = item.size * unitsPerPixel + Vec2(2.0f * grow);
}

void MenuNavigator::OnLateUpdate() {
  PlaceRing();
  editedLastFrame_ = Editing();
  adLastFrame_ = AdShown();
}

}  // namespace romp
