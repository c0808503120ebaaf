#pragma once
// Hides a page's contents while another page lies over it, so that nothing of the page beneath shows
// through the gaps of the one on top or takes its presses; the page itself stays open.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class CoveredBy : public Behaviour {
 public:
  Ref<SceneObject> cover;    // the page that lies over this one (the store over the skin page)
  Ref<SceneObject> content;  // what to hide meanwhile (a child of this object)

  // After every per-frame step, so whatever opened the cover in this frame is seen before drawing.
  void OnLateUpdate() override;
  void OnEnable() override { OnLateUpdate(); }
};

}  // namespace romp
