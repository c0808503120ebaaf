/*
 * Keeps one replaceable ray-cast function for the whole program; setting an empty one makes
 * RaycastUi return no hits again.
 */
#include "engine/ui/UiRaycast.h"

namespace romp {
namespace {
UiRaycaster& Current() {
  static UiRaycaster raycaster;
  return raycaster;
}
}  // namespace

void SetUiRaycaster(UiRaycaster raycaster) {
  Current() = std::move(raycaster);
}

std::vector<UiRaycastHit> RaycastUi(Vec2 screenPoint) {
  return Current() ? Current()(screenPoint) : std::vector<UiRaycastHit>{};
}

}  // namespace romp
