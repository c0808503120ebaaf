/*
 * Gathers per-frame counts into run totals and turns them into text. Add keeps sums, extremes and
 * whole copies of the two heaviest frames; SummaryText divides the sums by the frame count only
 * when asked, so it can be called at any point in a run.
 */
#include "engine/render/RenderStats.h"

#include <algorithm>
#include <cstdio>

namespace romp {

void RenderRunStats::Add(const RenderStats& f) {
  // The zeros the fields start with are not measurements: without this flag the least values would
  // stay 0, and a first frame that drew nothing would not be recorded as a peak.
  const bool first = frames == 0;
  frames += 1;
  drawCalls += f.drawCalls;
  shadowDrawCalls += f.shadowDrawCalls;
  triangles += f.triangles;
  meshInstances += f.meshInstances;
  shadowCasters += f.shadowCasters;
  // This must come before the peaks are raised below. A tie keeps the earlier frame: draw calls of
  // 10, 14 and 14 leave mostDrawsFrame at 2.
  if (first || f.drawCalls > peakDrawCalls) {
    mostDrawsFrame = frames;
    mostDraws = f;
  }
  if (first || f.triangles > peakTriangles) {
    mostTrianglesFrame = frames;
    mostTriangles = f;
  }
  peakDrawCalls = std::max(peakDrawCalls, f.drawCalls);
  peakTriangles = std::max(peakTriangles, f.triangles);
  leastDrawCalls = first ? f.drawCalls : std::min(leastDrawCalls, f.drawCalls);
  leastTriangles = first ? f.triangles : std::min(leastTriangles, f.triangles);
}

std::string RenderRunStats::SummaryText() const {
  // Also keeps the means below from dividing by zero.
  if (frames == 0) return "no frames drawn\n";
  const double n = double(frames);
  char line[512];
  std::snprintf(line, sizeof line,
                "%lld frames; draw calls %.1f (%d to %d), of which shadow %.1f; triangles %.0f (%d to %d); "
                "%.1f mesh instances and %.1f shadow casters a frame\n",
                frames, double(drawCalls) / n, leastDrawCalls, peakDrawCalls, double(shadowDrawCalls) / n,
                double(triangles) / n, leastTriangles, peakTriangles, double(meshInstances) / n,
                double(shadowCasters) / n);
  std::string text = line;
  // Reuses line, whose first contents text has already copied. The shadow figures in brackets are
  // part of the totals before them.
  const auto worst = [&](const char* what, long long frame, const RenderStats& w) {
    std::snprintf(line, sizeof line,
                  "  most %s: frame %lld, draw calls %d (shadow %d), triangles %d (shadow %d), "
                  "%d mesh instances, %d shadow casters\n",
                  what, frame, w.drawCalls, w.shadowDrawCalls, w.triangles, w.shadowTriangles,
                  w.meshInstances, w.shadowCasters);
    text += line;
  };
  worst("draw calls", mostDrawsFrame, mostDraws);
  worst("triangles", mostTrianglesFrame, mostTriangles);
  return text;
}

}  // namespace romp
