/*
 * Keeps the component listed in the RenderWorld of the scene that holds it and active_ in step
 * with the hierarchy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace romp {

void MeshRenderer::OnAttach() {
  active_ = Owner().ActiveInHierarchy();
  RenderWorld::Of(GetScene()).Add(this);
}

void MeshRenderer::OnActiveChanged(bool active) {
  active_ = active;
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->ActiveChanged(this);
}

void MeshRenderer::OnSceneChanged(Scene& from) {
  // GetScene() is already the new scene here, so the old listing must be removed through from.
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void MeshRenderer::OnRemove() {
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

}  // namespace romp
