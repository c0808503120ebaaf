/*
 * Keeps a directional light listed in the RenderWorld of its scene, so the renderer can find it,
 * and derives its direction from the object's forward axis.
 */
#include "engine/render/DirectionalLight.h"

#include <glm/geometric.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace romp {

Vec3 DirectionalLight::Direction() const {
  return glm::normalize(GetTransform().Forward());
}

void DirectionalLight::OnAttach() {
  // OnActiveChanged takes over from here; without this first reading active_ would still be false.
  active_ = Owner().ActiveInHierarchy();
  RenderWorld::Of(GetScene()).Add(this);
}

void DirectionalLight::OnSceneChanged(Scene& from) {
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void DirectionalLight::OnRemove() {
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

}  // namespace romp
