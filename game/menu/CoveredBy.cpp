/*
 * Keeps content active exactly while cover is missing or inactive, switching it only on a change.
 */
#include "game/menu/CoveredBy.h"

#include "engine/scene/SceneObject.h"

namespace romp {

void CoveredBy::OnLateUpdate() {
  if (!content) return;
  const bool show = !(cover && cover->ActiveInHierarchy());
  if (content->ActiveSelf() != show) content->SetActive(show);
}

}  // namespace romp
