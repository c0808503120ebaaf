/*
 * Switches an element between its landscape place and its portrait one by comparing the canvas
 * width with a limit. Apply runs every late update, so fields set after the component is added
 * still take effect.
 */
#include "game/menu/PortraitPlace.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace romp {

void PortraitPlace::Apply() {
  RectTransform* rect = Owner().GetComponent<RectTransform>();
  const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
  if (!rect || !canvas) return;
  // Recorded once, before the first move; recording again while narrow would overwrite the
  // landscape place with the portrait one.
  if (!known_) {
    landscapePosition_ = rect->anchoredPosition;
    landscapeAnchor_ = rect->anchorMin;
    landscapePivot_ = rect->pivot;
    known_ = true;
  }
  // With the default limit, 1599 is narrow and 1600 is not.
  const bool narrow = canvas->Size().x < narrowerThan;
  rect->anchoredPosition = narrow ? portraitPosition : landscapePosition_;
  if (moveAnchor) {
    rect->SetAnchor(narrow ? portraitAnchor : landscapeAnchor_);
    rect->pivot = narrow ? portraitAnchor : landscapePivot_;
  }
}

PortraitPlace& PlaceInPortrait(RectTransform& rect, Vec2 portraitPosition) {
  PortraitPlace& place = rect.Owner().AddComponent<PortraitPlace>();
  place.portraitPosition = portraitPosition;
  return place;
}

}  // namespace romp

namespace romp {

PortraitPlace& PlaceInPortrait(RectTransform& rect, Vec2 portraitAnchor, Vec2 portraitPosition) {
  PortraitPlace& place = PlaceInPortrait(rect, portraitPosition);
  place.moveAnchor = true;
  place.portraitAnchor = portraitAnchor;
  return place;
}

}  // namespace romp
