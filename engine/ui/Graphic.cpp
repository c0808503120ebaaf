/*
 * Builds a graphic's mesh and keeps it until something it depends on changes. Mesh gathers a key
 * from the graphic and its object's effects and calls BuildMesh when the key differs from the last
 * one; if any active part cannot key itself, it builds every time.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/MeshEffect.h"

namespace romp {

void Graphic::OnAttach() {
  rect_ = Owner().GetComponent<RectTransform>();
  if (!rect_) rect_ = &Owner().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const {
  return *rect_;
}

UiMesh Graphic::BuildMesh(float pixelsPerUnit) {
  UiMesh mesh;
  PopulateMesh(mesh, pixelsPerUnit);
  Owner().ForEachComponent<MeshEffect>([&mesh](MeshEffect& effect) {
    if (effect.IsActive()) effect.ModifyMesh(mesh);
  });
  return mesh;
}

const UiMesh& Graphic::Mesh(float pixelsPerUnit, const UiRect& rect) {
  // Borrowed for this call only; clearing it afterwards makes KeyRect compute the rectangle again.
  keyRect_ = &rect;
  const UiMesh& mesh = Mesh(pixelsPerUnit);
  keyRect_ = nullptr;
  return mesh;
}

const UiMesh& Graphic::Mesh(float pixelsPerUnit) {
  nextKey_.Clear();
  bool keyed = KeyMesh(nextKey_, pixelsPerUnit);
  if (keyed) {
    // The effects live on this object: each is active when switched on and the object is shown.
    const bool shown = Owner().ActiveInHierarchy();
    Owner().ForEachComponent<MeshEffect>([this, &keyed, shown](MeshEffect& effect) {
      if (!keyed) return;
      const bool active = shown && effect.Enabled();
      // The address and the active flag are keyed as well, so reordering effects or switching one
      // off rebuilds the mesh.
      nextKey_.Add(static_cast<const void*>(&effect));
      nextKey_.Add(active);
      if (active && !effect.KeyMesh(nextKey_)) keyed = false;
    });
  }
  // meshKeyed_ prevents a match with a partly written key or with the empty one from before the
  // first build.
  if (keyed && meshKeyed_ && nextKey_ == meshKey_) return mesh_;
  mesh_ = BuildMesh(pixelsPerUnit);
  ++meshBuilds_;
  meshKeyed_ = keyed;
  std::swap(meshKey_, nextKey_);
  return mesh_;
}

bool Graphic::HitTest(Vec2 localPoint) const {
  return Rect().Rect().Contains(localPoint);
}

PropertyClip::ColorSetter Graphic::ColorSetter() {
  return [](SceneObject& target, const Color& value) {
    if (Graphic* g = target.GetComponent<Graphic>()) g->color = value;
  };
}

PropertyClip::FloatSetter Graphic::AlphaSetter() {
  return [](SceneObject& target, float value) {
    if (Graphic* g = target.GetComponent<Graphic>()) g->color.a = value;
  };
}

}  // namespace romp
