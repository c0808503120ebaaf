#pragma once
// How a surface takes the light: a toon ramp with a soft edge between the lit and the shaded side,
// a tint for the shaded side, a rim glow and an optional hard-edged highlight. Colours are display
// (sRGB) values in 0..1, so a pastel picked on screen is the pastel drawn.
#include <array>
#include <cstdint>

#include "engine/core/Types.h"

namespace romp {

struct Material {
  Vec4 color{1.0f};            // base colour; alpha below 1 draws blended and casts no shadow
  Vec3 emission{0.0f};         // light the surface gives off itself, added after lighting
  Vec3 shadeTint{1.0f};        // multiplies the ambient light on the shaded side (1 = the scene's ambient)
  float rampThreshold = 0.0f;  // light-facing cosine where the shaded side turns into the lit side, -1..1
  float rampSoftness = 0.08f;  // half width of that turn in cosine; small = crisp toon edge
  float rimStrength = 0.22f;   // brightening of silhouette edges, 0..1
  float glossiness = 0.0f;     // 0 = matte; up to 1 a smaller, sharper toon highlight
  bool castShadows = true;
  bool receiveShadows = true;
  // The colours of a mesh's tinted vertices (MeshVertex::tint k takes tints[k - 1]), RGBA8 packed
  // as PackColor does. They travel with each instance, so they never break a batch.
  static constexpr int kTints = 4;
  std::array<uint32_t, kTints> tints{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

  static Material Colored(const Vec4& color) {
    Material m;
    m.color = color;
    return m;
  }
};

}  // namespace romp
