/*
 * Swaps a drawing scale into the object's local transform and later puts back the saved values,
 * which overwrites any local position or scale set in between.
 */
#include "engine/render/DrawScale.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace romp {

void DrawScale::OnAttach() {
  RenderWorld::Of(GetScene()).Add(this);
}

void DrawScale::OnSceneChanged(Scene& from) {
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void DrawScale::OnRemove() {
  Restore();
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

void DrawScale::Apply() {
  // A second Apply() would save the scaled values as the object's own. With pivot 0, position 1
  // and scale 0.5, the position becomes 0.5.
  if (applied_ || scale == Vec3(1.0f)) return;
  Transform& t = GetTransform();
  savedPosition_ = t.localPosition;
  savedScale_ = t.localScale;
  t.localPosition = pivot + (t.localPosition - pivot) * scale;
  t.localScale = t.localScale * scale;
  applied_ = true;
}

void DrawScale::Restore() {
  if (!applied_) return;
  Transform& t = GetTransform();
  t.localPosition = savedPosition_;
  t.localScale = savedScale_;
  applied_ = false;
}

}  // namespace romp
