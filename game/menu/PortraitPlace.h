#pragma once
// Moves a menu element to another place while its canvas is narrow (a phone held upright), where the
// landscape layout would put it over its neighbours; back again when the canvas widens.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class RectTransform;

class PortraitPlace : public Behaviour {
 public:
  Vec2 portraitPosition{0.0f};  // anchoredPosition while narrow, UI units
  bool moveAnchor = false;       // while narrow, anchor and pivot are portraitAnchor too
  Vec2 portraitAnchor{0.5f};     // a point of the parent, as RectTransform::SetAnchor
  float narrowerThan = 1600.0f;  // canvas width (UI units) below which the element is moved

  // Places the element for its canvas's width now.
  void Apply();
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }
  void OnLateUpdate() override { Apply(); }

 private:
  bool known_ = false;
  Vec2 landscapePosition_{0.0f};  // where the layout put it
  Vec2 landscapeAnchor_{0.5f}, landscapePivot_{0.5f};
};

// Gives the element a portrait place: another position from its anchor, or from another anchor.
PortraitPlace& PlaceInPortrait(RectTransform& rect, Vec2 portraitPosition);
PortraitPlace& PlaceInPortrait(RectTransform& rect, Vec2 portraitAnchor, Vec2 portraitPosition);

}  // namespace romp
