/*
 * Keeps an environment's look listed in the RenderWorld of the scene it belongs to, from attaching
 * through scene changes to removal.
 */
#include "engine/render/Environment.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace romp {

void Environment::OnAttach() {
  active_ = Owner().ActiveInHierarchy();
  RenderWorld::Of(GetScene()).Add(this);
}

void Environment::OnSceneChanged(Scene& from) {
  // The old scene's entry goes first, so the component is not listed in two worlds.
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void Environment::OnRemove() {
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

}  // namespace romp
