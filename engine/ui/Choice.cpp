/*
 * Turns clicks, presses and sideways moves into steps through a list of options. Turn picks the
 * neighbouring option and hands it to SetIndex, which keeps the index in range, rewrites the label
 * and reports a change.
 */
#include "engine/ui/Choice.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace romp {

void Choice::SetIndex(int index, bool notify) {
  const int last = static_cast<int>(options.size()) - 1;
  const int i = last < 0 ? 0 : std::clamp(index, 0, last);
  const bool changed = i != index_;
  index_ = i;
  UpdateLabel();
  if (changed && notify) onValueChanged.Invoke(index_);
}

void Choice::SetOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  SetIndex(index_, false);
}

void Choice::UpdateLabel() {
  TextTarget* text = label.Get();
  if (text && index_ < static_cast<int>(options.size())) text->SetText(options[static_cast<size_t>(index_)]);
}

void Choice::Turn(int by) {
  const int n = static_cast<int>(options.size());
  if (n == 0 || !Reacts()) return;
  // With 3 options, stepping back from 0 gives -1 % 3 = -1, and adding 3 brings it to 2.
  SetIndex(((index_ + by) % n + n) % n);
  // Named with its class because a plain Press() would reach Choice's own override and call Turn
  // again without end.
  Button::Press();
}

void Choice::Press() {
  Turn(1);
}

void Choice::OnPointerClick(const PointerEvent& e) {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  const UiRect screen = rect ? rect->ScreenRect() : UiRect{};
  const bool back = screen.size.x > 0.0f && e.position.x < screen.min.x + screen.size.x / 3.0f;
  Turn(back ? -1 : 1);
}

bool Choice::OnMove(Vec2 direction) {
  if (direction.x == 0.0f || !Reacts()) return false;
  Turn(direction.x > 0.0f ? 1 : -1);
  return true;
}

}  // namespace romp
