/*
 * Turns one pointer's position into a stick value and moves the handle to match. The first press
 * claims the pad by storing its pointer id, and drags and lifts from other pointers are ignored
 * until release. Raw values are stored; snapping is applied only on reading, so the handle still
 * moves smoothly.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace romp {
namespace {
float Snap(float v) {
  // Exactly 0.5 or -0.5 still gives 0; 0.6 gives 1.
  return v > 0.5f ? 1.0f : (v < -0.5f ? -1.0f : 0.0f);
}
}  // namespace

float OnScreenJoystick::Horizontal() const {
  return snapX ? Snap(rawX_) : rawX_;
}
float OnScreenJoystick::Vertical() const {
  return snapY ? Snap(rawY_) : rawY_;
}

void OnScreenJoystick::SetRawValue(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  // Pulls the value back to the unit circle and keeps its direction: (3, 4) becomes (0.6, 0.8).
  if (len > 1.0f) {
    x /= len;
    y /= len;
  }
  rawX_ = std::clamp(x, -1.0f, 1.0f);
  rawY_ = std::clamp(y, -1.0f, 1.0f);
  if (handle) {
    const RectTransform* pad = Owner().GetComponent<RectTransform>();
    const float range = movementRange > 0.0f ? movementRange : (pad ? std::min(pad->Size().x, pad->Size().y) * 0.5f : 0.0f);
    // Anchored at the pad's centre, so a zero value rests the handle there.
    handle->SetAnchor(Vec2(0.5f));
    // Screen y grows downwards; the value's y grows upwards.
    handle->anchoredPosition = Vec2(rawX_, -rawY_) * range;
  }
}

void OnScreenJoystick::Follow(Vec2 screenPoint) {
  const RectTransform* pad = Owner().GetComponent<RectTransform>();
  if (!pad) return;
  const auto local = pad->ScreenToLocal(screenPoint);
  if (!local) return;
  const float range = movementRange > 0.0f ? movementRange : std::min(pad->Size().x, pad->Size().y) * 0.5f;
  if (range <= 0.0f) return;
  // With a range of 100, a pointer 50 right of and 50 below the centre gives (0.5, 0.5), stored as
  // (0.5, -0.5).
  const Vec2 offset = (*local - pad->Rect().Center()) / range;
  SetRawValue(offset.x, -offset.y);
}

void OnScreenJoystick::Release() {
  pointer_ = kNone;
  SetRawValue(0.0f, 0.0f);
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e) {
  if (IsHeld() || !IsActiveAndEnabled()) return;
  pointer_ = e.pointerId;
  Follow(e.position);
}

void OnScreenJoystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointer_) Release();
}

void OnScreenJoystick::OnDisable() {
  // Without this, a pad disabled while held would keep its last value and its pointer.
  Release();
}

}  // namespace romp
