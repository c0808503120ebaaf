/*
 * Turns viewing distance into pixels per metre, then walks a mesh's chain of coarser levels and
 * stops before the first whose error would show.
 */
#include "engine/render/Lod.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace romp::lod {

float PixelsPerMetre(float distance, float fovY, float viewHeight) {
  const float tanHalf = std::tan(0.5f * fovY);
  if (!(distance > 0.0f) || !(tanHalf > 0.0f)) return std::numeric_limits<float>::infinity();
  return 0.5f * viewHeight / (distance * tanHalf);
}

const MeshPtr& Pick(const MeshPtr& mesh, float pixelsPerUnit) {
  const MeshPtr* m = &mesh;
  if (!*m || !(pixelsPerUnit < std::numeric_limits<float>::infinity())) return *m;  // NaN too: the finest
  // A finest error of 0.02 at 100 pixels per unit allows 2 pixels, so a coarser 0.015 passes.
  const float allowed = std::max(kTolerancePixels, (*m)->Error() * pixelsPerUnit);
  while ((*m)->Coarser() && (*m)->Coarser()->Error() * pixelsPerUnit <= allowed) m = &(*m)->Coarser();
  return *m;
}

}  // namespace romp::lod
