/*
 * Tells whether an effect is switched on and visible, and finds the graphic beside it.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace romp {

bool MeshEffect::IsActive() const {
  return Enabled() && Owner().ActiveInHierarchy();
}

Graphic* MeshEffect::GetGraphic() const {
  return Owner().GetComponent<Graphic>();
}

}  // namespace romp
