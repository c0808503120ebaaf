/*
 * Runs a cursor y down the shown children, fixing each one's anchors, and then sizes the object
 * itself to where the cursor ends.
 */
#include "game/menu/StackLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace romp {

float StackLayout::Apply() const {
  RectTransform* self = Owner().GetComponent<RectTransform>();
  if (!self) return 0.0f;
  const float width = self->Size().x - padding.x - padding.z;
  float y = padding.y;
  bool first = true;
  for (Transform* child : Owner().GetTransform().Children()) {
    SceneObject& o = child->Owner();
    RectTransform* r = o.GetComponent<RectTransform>();
    if (!o.ActiveSelf() || !r) continue;
    if (!first) y += spacing;
    first = false;
    float height = r->sizeDelta.y;
    if (const GridLayout* grid = o.GetComponent<GridLayout>()) height = grid->ContentSize(width).y;
    r->anchorMin = Vec2(0.0f, 0.0f);
    r->anchorMax = Vec2(1.0f, 0.0f);
    r->pivot = Vec2(0.5f, 0.0f);
    // With padding 20 left and 10 right in a 400 wide object, the child is 370 wide and centred at
    // 205, so it spans 20 to 390.
    r->anchoredPosition = Vec2((padding.x - padding.z) * 0.5f, y);
    r->sizeDelta = Vec2(-(padding.x + padding.z), height);
    y += height;
  }
  y += padding.w;
  // Only the height follows the stack: the object keeps its own anchors and width.
  const float span =
      self->ParentRect() ? self->ParentRect()->Size().y * (self->anchorMax.y - self->anchorMin.y) : 0.0f;
  // sizeDelta adds to the anchored span: a stack of 160 under anchors stretched over a 500 high
  // parent needs -340.
  self->sizeDelta.y = y - span;
  return y;
}

}  // namespace romp
