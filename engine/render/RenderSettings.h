#pragma once
// Renderer settings a scene sets when it loads (a round wants shadows far ahead, the menu only close by).
namespace romp {

struct RenderSettings {
  float shadowDistance = 30.0f;  // metres from the camera that the shadow map covers; shadows fade out there
  int shadowMapSize = 2048;      // texels along each side of the shadow map
  float shadowSoftness = 0.06f;  // width of the soft shadow edge, metres
  bool drawParticles = true;

  static RenderSettings& Get();
};

}  // namespace romp
