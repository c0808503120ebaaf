#pragma once
// Every UI element under a screen point, front to back (pixels, top-left origin).
#include <functional>
#include <vector>

#include "engine/core/Types.h"

namespace romp {

class SceneObject;

struct UiRaycastHit {
  SceneObject* object = nullptr;
};

using UiRaycaster = std::function<std::vector<UiRaycastHit>(Vec2 screenPoint)>;
// The UI's event system installs its ray cast; with none installed nothing is hit.
void SetUiRaycaster(UiRaycaster raycaster);
std::vector<UiRaycastHit> RaycastUi(Vec2 screenPoint);

}  // namespace romp
