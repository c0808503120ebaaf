// Frame cost of the OpenGL renderer on RenderCheck scaled up to a full course's worth of runners:
// 32 capsule characters of ten primitives each, plus the shapes and every particle effect.
// It opens a real window, so it needs a display; on a machine without one:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/render [frames]
// Frames are not paced (no vsync, no sleeping); the first 30 of each run are not measured.
// Columns: frame = wall time of a whole frame (on llvmpipe mostly the software rasteriser's threads);
// cpu = CPU time of the game thread (our code plus the driver work done on it); prepare = our own
// renderer work (walking the scene, culling, sorting, instance data), without the driver.
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/SdlPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/RenderCheckScene.h"

namespace romp {
namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Summary {
  double mean = 0, p50 = 0, p95 = 0;
};

Summary Summarise(std::vector<double> ms) {
  Summary s;
  if (ms.empty()) return s;
  for (double v : ms) s.mean += v;
  s.mean /= double(ms.size());
  std::sort(ms.begin(), ms.end());
  s.p50 = ms[ms.size() / 2];
  s.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  return s;
}

// Runs the scene with the given number of characters; returns the most draw calls seen in a frame.
int Measure(SdlPlatform& platform, int characters, int frames) {
  GlRenderer& renderer = platform.Renderer();
  SceneManager scenes;
  scenes.Register("Bench", [characters](Scene& s) { BuildRenderCheck(s, characters); });
  FrameLoop loop(scenes, platform);
  renderer.Install(loop);
  Scene& scene = scenes.LoadScene("Bench");
  for (int i = 0; i < 30; ++i) loop.RunFrame();

  std::vector<double> frameMs, cpuMs, prepareMs;
  RenderStats most;
  for (int i = 0; i < frames; ++i) {
    const double w0 = WallSeconds(), c0 = ThreadCpuSeconds();
    loop.RunFrame();
    frameMs.push_back((WallSeconds() - w0) * 1000.0);
    cpuMs.push_back((ThreadCpuSeconds() - c0) * 1000.0);
    prepareMs.push_back(renderer.Stats().prepareMilliseconds);
    if (renderer.Stats().drawCalls > most.drawCalls) most = renderer.Stats();
  }
  const Summary f = Summarise(frameMs), c = Summarise(cpuMs), p = Summarise(prepareMs);
  std::printf("%4dx %10d %9zu %6d %6d %9d %7d %9d %9d   %6.2f %6.2f %6.2f   %6.2f   %5.3f\n",
              renderer.MsaaSamples(), characters, scene.System<RenderWorld>().MeshRenderers().size(),
              most.drawCalls, most.shadowDrawCalls, most.meshInstances, most.shadowCasters, most.triangles,
              most.particles, f.mean, f.p50, f.p95, c.mean, p.mean);
  return most.drawCalls;
}

}  // namespace
}  // namespace romp

int main(int argc, char** argv) {
  using namespace romp;
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  int worst = 0;
  bool header = true;
  for (int msaa : {4, 1}) {
    WindowOptions options;
    options.vsync = false;
    options.msaaSamples = msaa;
    auto opened = SdlPlatform::Open(options);
    if (!opened) {
      std::fprintf(stderr, "%s\n(the bench needs a display: xvfb-run -a build/release/bench/render)\n",
                   opened.Error().c_str());
      return 1;
    }
    std::unique_ptr<SdlPlatform> platform = std::move(opened).Value();
    platform->SetPaceFrames(false);
    Renderer::SetCurrent(&platform->Renderer());
    if (header) {
      std::printf("render bench: %dx%d window on %s, %s; %d frames per row after 30\n",
                  platform->Screen().width, platform->Screen().height, platform->VideoDriver().c_str(),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frames);
      std::printf(
          "msaa characters renderers  draws shadow instances casters triangles particles"
          "   frame ms mean/p50/p95   cpu ms   prepare ms\n");
      header = false;
    }
    // Without multisampling only the full course, to show how much of the frame is fill rate.
    const std::vector<int> counts = msaa > 1 ? std::vector<int>{6, 32} : std::vector<int>{32};
    for (int characters : counts) worst = std::max(worst, Measure(*platform, characters, frames));
    Renderer::SetCurrent(nullptr);
  }
  std::printf("most draw calls in a frame: %d (budget 400)\n", worst);
  return worst < 400 ? 0 : 1;
}
