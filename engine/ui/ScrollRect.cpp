/*
 * Turns pointer drags and wheel notches into changes of the content's anchoredPosition. Extent
 * measures how far the content may move and how far it has moved, and Clamp and both
 * NormalizedPosition methods work from those two numbers. A drag runs from OnPointerDown through
 * OnDrag to OnPointerUp for a single pointer, held in pointer_. OnLateUpdate adds the wheel and
 * clamps again.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace romp {

void ScrollRect::Extent(Vec2& range, Vec2& offset) const {
  range = offset = Vec2(0.0f);
  const RectTransform* view = Owner().GetComponent<RectTransform>();
  if (!view || !content) return;
  const UiRect v = view->Rect();
  const UiRect c = content->RectIn(v);
  const Vec2 at = RectTransform::Apply(content->LocalToParentIn(v), c.min);
  // With a window 300 high and content 1000 high, range.y is 700; content whose top edge is 200
  // above the window's gives offset.y 200.
  range = glm::max(c.size - v.size, Vec2(0.0f));
  offset = v.min - at;  // how far the content's top-left has moved up and left past the window's
}

void ScrollRect::Clamp() {
  if (!content) return;
  Vec2 range, offset;
  Extent(range, offset);
  const Vec2 fixed = glm::clamp(offset, Vec2(0.0f), range);
  // Offset grows as the content moves up or left, against anchoredPosition, hence offset minus
  // target: at offset 750 with range 700 the content moves down by 50.
  content->anchoredPosition += offset - fixed;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Vec2 range, offset;
  Extent(range, offset);
  return Vec2(range.x > 0.0f ? offset.x / range.x : 0.0f, range.y > 0.0f ? offset.y / range.y : 0.0f);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  Vec2 range, offset;
  Extent(range, offset);
  const Vec2 want = glm::clamp(position, Vec2(0.0f), Vec2(1.0f)) * range;
  content->anchoredPosition += offset - want;
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
  // A second pointer is ignored until the first one lifts.
  if (!content || pointer_ != kNone) return;
  pointer_ = e.pointerId;
  // From the original press, so a drag handed over by a button in the list does not jump.
  start_ = content->anchoredPosition;
  OnDrag(e);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (e.pointerId != pointer_ || !content) return;
  const RectTransform* view = Owner().GetComponent<RectTransform>();
  if (!view) return;
  const glm::mat3 m = view->LocalToScreen();
  if (std::abs(glm::determinant(m)) < 1e-12f) return;
  // The zero third component drops the translation, since this is a movement and not a point.
  Vec2 moved = Vec2(glm::inverse(m) * Vec3(e.position - e.pressPosition, 0.0f));
  if (!horizontal) moved.x = 0.0f;
  if (!vertical) moved.y = 0.0f;
  // Set from the start plus the whole movement, not added per event, so clamping at an end builds
  // up no error.
  content->anchoredPosition = start_ + moved;
  Clamp();
}

void ScrollRect::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointer_) pointer_ = kNone;
}

void ScrollRect::OnLateUpdate() {
  if (!content) return;
  const Input& in = Input::Get();
  const RectTransform* view = Owner().GetComponent<RectTransform>();
  const float notches = in.MouseWheel().y;
  if (view && notches != 0.0f && view->ContainsScreenPoint(in.MousePosition())) {
    // Away from the user shows what is above (or to the left).
    if (vertical) content->anchoredPosition.y += notches * wheelStep;
    else if (horizontal) content->anchoredPosition.x += notches * wheelStep;
  }
  // Runs without input too, so a content or window that changed size is brought back into range.
  Clamp();
}

}  // namespace romp
