#pragma once
// Scales its object for drawing only: the render world applies it once every late hook has run and
// takes it off again as soon as the frame is drawn, so physics, animation and game code only ever see
// the object's own scale. For a squash or a stretch of what shows, never of what collides.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"

namespace romp {

class DrawScale : public Component {
 public:
  Vec3 scale{1.0f};  // factors along the object's own axes; 1 draws it as it is
  Vec3 pivot{0.0f};  // the point that stays where it is, in the parent's space

  // The drawing scale is on the object now (between the late hooks and the end of the drawing).
  bool IsApplied() const { return applied_; }

 protected:
  void OnAttach() override;
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  friend class RenderWorld;
  void Apply();
  void Restore();

  bool applied_ = false;
  Vec3 savedPosition_{0.0f};
  Vec3 savedScale_{1.0f};
};

}  // namespace romp
