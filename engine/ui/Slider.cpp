/*
 * Maps a pointer position or a key step to a value, and the value to the anchors of the fill and
 * handle. Every change goes through SetValue, which limits it, updates the visuals and then tells
 * the listeners. A press opens a drag that OnPointerUp closes, with one onCommit if the value
 * differs from the one before the press; OnMove commits each step that changes it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace romp {

float Slider::NormalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value, bool notify) {
  // std::clamp needs its bounds in order, so a reversed range is sorted first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp, so anything not finite becomes the lower bound.
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Done even for an unchanged value, and before the listeners run, so they find the visuals up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = Vec2(0.0f, fill->anchorMin.y);
    fill->anchorMax = Vec2(t, fill->anchorMax.y);
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = handle->anchorMax.x = t;
    handle->pivot.x = 0.5f;  // centred on the value
    handle->anchoredPosition.x = 0.0f;
  }
}

void Slider::SetFromPointer(Vec2 pixels) {
  const RectTransform* track = Owner().GetComponent<RectTransform>();
  if (!track) return;
  const std::optional<Vec2> local = track->ScreenToLocal(pixels);
  const UiRect rect = track->Rect();
  if (!local || rect.size.x <= 0.0f) return;
  // Local x counts from the pivot: on a track 200 wide with a centred pivot, rect.min.x is -100
  // and x 50 gives t 0.75.
  const float t = std::clamp((local->x - rect.min.x) / rect.size.x, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!Reacts()) return;
  dragging_ = true;
  // Taken before the press moves the value, so a plain click on the track commits too.
  pressValue_ = value_;
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (dragging_ && Reacts()) SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  if (!dragging_) return;
  dragging_ = false;
  if (Reacts()) SetFromPointer(e.position);  // where it was let go
  // Also reached when the control was switched off during the drag; the value set so far is then
  // committed.
  if (value_ != pressValue_) onCommit.Invoke(value_);
}

bool Slider::OnMove(Vec2 direction) {
  if (direction.x == 0.0f || !Reacts()) return false;
  const float before = value_;
  const float sign = (direction.x > 0.0f) == (maxValue >= minValue) ? 1.0f : -1.0f;
  // Steps land on the step's grid, so a value set by dragging comes back to round numbers.
  const float unit = step > 0.0f ? step : std::abs(maxValue - minValue) / 20.0f;
  // An empty range still takes the move, so the focus stays here.
  if (unit <= 0.0f) return true;
  // With minValue 0 and step 0.05, 0.52 counts as 10 steps, so a move right gives 0.55.
  const float steps = std::round((value_ - minValue) / unit);
  SetValue(minValue + (steps + sign) * unit);
  if (value_ != before) onCommit.Invoke(value_);
  return true;
}

}  // namespace romp
