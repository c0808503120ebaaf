#pragma once
// The look of the world around the objects: sky gradient, hemisphere ambient light and distance fog.
// One per scene; the first active one of the live scenes is used, defaults when there is none.
// The sky also paints what lies far away: the sun's disc, a layer of drifting clouds, a sea of clouds
// far below and two rows of silhouettes on the horizon. Painted in the one sky pass, they cost no
// draw call, follow the camera and stay behind every object.
#include <array>
#include <memory>

#include "engine/core/Types.h"
#include "engine/scene/Component.h"

namespace romp {

// The skyline round the whole horizon: for each of kSamples directions (azimuth from +z turning
// towards +x, evenly spaced), the top and bottom elevation (radians above the horizontal) of a far row
// and of a near row of shapes; a row is drawn where its bottom < elevation < top. A bottom under the
// horizon stands the shapes in the sea; a bottom above it floats them.
struct HorizonProfile {
  static constexpr int kSamples = 512;
  struct Sample {
    float farTop = -1.0f, farBottom = -1.0f, nearTop = -1.0f, nearBottom = -1.0f;
  };
  std::array<Sample, kSamples> samples{};
  Vec3 farColor{0.78f, 0.80f, 0.95f};
  Vec3 nearColor{0.66f, 0.74f, 0.92f};
};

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

  float sunSize = 0.0f;                   // radians of the sun's disc; 0 draws none
  Vec3 sunDiscColor{1.0f, 0.98f, 0.90f};  // its face

  float cloudCover = 0.0f;                // share of the cloud layer that is cloud, 0..1; 0 is clear
  float cloudHeight = 150.0f;             // metres of the cloud layer above the camera
  float cloudScale = 260.0f;              // metres across one repeat of the cloud pattern
  Vec2 cloudDrift{3.0f, 1.2f};            // m/s the wind carries the clouds along x and z
  Vec3 cloudColor{1.0f, 1.0f, 1.0f};      // lit tops
  Vec3 cloudShade{0.84f, 0.86f, 0.97f};   // thin edges and undersides

  bool sea = false;                       // a sea of clouds below instead of the bare gradient
  float seaHeight = -60.0f;               // world height of its surface
  float seaScale = 120.0f;                // metres across one repeat of its billows
  float seaFadeEnd = 1200.0f;             // metres from the camera where it has faded into the fog
  Vec3 seaColor{1.0f, 1.0f, 1.0f};        // the billows' lit tops
  Vec3 seaShade{0.80f, 0.82f, 0.96f};     // the hollows between them

  std::shared_ptr<const HorizonProfile> horizon;  // none: an empty horizon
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
