#pragma once
// What the renderer did in one frame.
#include <string>

namespace romp {

struct RenderStats {
  int drawCalls = 0;        // every draw call of the frame: shadows, sky, meshes, particles, lines, 2D
  int shadowDrawCalls = 0;  // of which in the shadow pass
  int meshInstances = 0;    // mesh renderers drawn in camera views (after culling)
  int shadowCasters = 0;    // mesh renderers drawn into the shadow map
  int triangles = 0;        // 3D triangles drawn in camera views and the shadow pass
  int shadowTriangles = 0;  // of which in the shadow pass
  int particles = 0;        // particles drawn
  int debugLines = 0;
  int batches2D = 0;
  int triangles2D = 0;
  int cameras = 0;                   // camera views drawn (render targets included)
  double prepareMilliseconds = 0.0;  // our own CPU time: walking, culling, sorting, instance data
};

// Means and peaks of the 3D counts over the frames of a run, for the summary at exit.
struct RenderRunStats {
  long long frames = 0;
  long long drawCalls = 0, shadowDrawCalls = 0, triangles = 0, meshInstances = 0, shadowCasters = 0;
  int peakDrawCalls = 0, peakTriangles = 0;
  int leastDrawCalls = 0, leastTriangles = 0;
  // The frames with the most draw calls and the most triangles (numbered from 1), whole.
  long long mostDrawsFrame = 0, mostTrianglesFrame = 0;
  RenderStats mostDraws, mostTriangles;

  void Add(const RenderStats& f);
  // A line of frames, then mean (least to peak) draw calls and triangles, and instances per draw;
  // then a line for each of the two worst frames, split into the shadow pass and the rest.
  std::string SummaryText() const;
};

}  // namespace romp
