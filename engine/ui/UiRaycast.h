#pragma once
// Every UI element under a screen point, front to back (pixels, top-left origin).
#include <functional>
#include <vector>

#include "engine/core/Types.h"

namespace romp {

class SceneObject;
class Graphic;

struct UiRaycastHit {
  SceneObject* object = nullptr;  // the element's object (its layer tells which UI it belongs to)
  Graphic* graphic = nullptr;     // the element's graphic that was hit
};

using UiRaycaster = std::function<std::vector<UiRaycastHit>(Vec2 screenPoint)>;
// The UI's event system installs its ray cast; with none installed nothing is hit.
void SetUiRaycaster(UiRaycaster raycaster);
std::vector<UiRaycastHit> RaycastUi(Vec2 screenPoint);

}  // namespace romp
