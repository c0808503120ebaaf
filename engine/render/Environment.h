#pragma once
// The look of the world around the objects: sky gradient, hemisphere ambient light and distance fog.
// One per scene; the first active one of the live scenes is used, defaults when there is none.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"

namespace romp {

struct EnvironmentLook {
  Vec3 skyTop{0.49f, 0.71f, 0.96f};         // straight up
  Vec3 skyHorizon{0.80f, 0.90f, 0.99f};     // at the horizon
  Vec3 skyBottom{0.62f, 0.76f, 0.95f};      // straight down: the void under the courses
  float sunGlow = 0.35f;                    // brightness of the halo around the light's direction
  Vec3 ambientSky{0.60f, 0.64f, 0.86f};     // ambient light from above, on the shaded side
  Vec3 ambientGround{0.55f, 0.50f, 0.66f};  // ambient light from below
  bool fog = true;
  Vec3 fogColor{0.70f, 0.82f, 0.97f};  // what distant objects fade into
  float fogStart = 25.0f;              // metres from the camera where fog begins
  float fogEnd = 140.0f;               // metres where only fog is left
};

class Environment : public Component {
 public:
  Environment() = default;
  explicit Environment(const EnvironmentLook& look) : look(look) {}

  EnvironmentLook look;

  bool IsActive() const { return active_; }

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override { active_ = active; }
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  bool active_ = false;
};

}  // namespace romp
