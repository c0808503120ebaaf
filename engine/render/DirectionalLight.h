#pragma once
// The sun: parallel light travelling along its object's forward (+z) direction. The first active one
// of the scenes lights everything and casts the shadows.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"

namespace romp {

class DirectionalLight : public Component {
 public:
  Vec3 color{1.0f, 0.97f, 0.92f};  // display colour of the light
  float intensity = 1.0f;          // scale of color
  bool shadows = true;
  float shadowStrength = 1.0f;  // 0 = shadows invisible, 1 = shadowed side fully shaded

  bool IsActive() const { return active_; }
  // Unit direction the light travels in, world space.
  Vec3 Direction() const;

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override { active_ = active; }
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  bool active_ = false;
};

}  // namespace romp
