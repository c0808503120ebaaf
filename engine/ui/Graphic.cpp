/*
 * Gives a graphic its rectangle on attach, builds its mesh and passes it through the object's
 * effects, and supplies setters that let animation clips drive its colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/MeshEffect.h"

namespace romp {

void Graphic::OnAttach() {
  rect_ = Owner().GetComponent<RectTransform>();
  // Rect() dereferences rect_ without a check, so an object that has no rectangle gets one here.
  if (!rect_) rect_ = &Owner().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const {
  return *rect_;
}

UiMesh Graphic::BuildMesh(float pixelsPerUnit) {
  UiMesh mesh;
  PopulateMesh(mesh, pixelsPerUnit);
  for (const auto& c : Owner().Components()) {
    auto* effect = dynamic_cast<MeshEffect*>(c.get());
    if (effect && effect->IsAlive() && effect->IsActive()) effect->ModifyMesh(mesh);
  }
  return mesh;
}

bool Graphic::HitTest(Vec2 localPoint) const {
  return Rect().Rect().Contains(localPoint);
}

PropertyClip::ColorSetter Graphic::ColorSetter() {
  // The graphic is looked up on each call, and a target without one is left alone.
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
