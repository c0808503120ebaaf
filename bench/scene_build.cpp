// The time to build the playground with 8, 32 and 128 runners, each dressed as a character with every
// catalogue skin: the scene builder, then every behaviour's create and start hooks, until the first
// frame could run; and the time to tear it all down again. The first build of the
// process also makes the skin catalogue's meshes, shared by every later character; it is printed on its own,
// then the median of several builds per count. The aim is under 0.3 s for 32 runners, first build included.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/PlaygroundScene.h"
#include "game/menu/SessionObjects.h"
#include "game/session/SessionHook.h"

namespace {

using namespace romp;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr double kLimitMs = 300.0;  // for 32 runners

double BuildMs(int runners, size_t& objects, double* teardownMs = nullptr) {
  auto scenes = std::make_unique<SceneManager>();
  NullPlatform platform;
  double ms = 0.0;
  {
    FrameLoop loop(*scenes, platform);
    scenes->Register("Bench", [runners](Scene& s) {
      PlaygroundOptions o;
      o.runners = runners;
      BuildPlayground(s, o);
    });
    const auto t0 = Clock::now();
    Scene& scene = scenes->LoadScene("Bench");
    scenes->StartPending();
    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    objects = scene.ObjectCount();
  }
  const auto t1 = Clock::now();
  scenes.reset();
  if (teardownMs) *teardownMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  InstallSessionObjects(AddSessionObjects);
  std::printf("building the playground, medians of %d builds\n", kRounds);
  bool within = true;
  size_t objects = 0;
  const double first = BuildMs(32, objects);
  std::printf("runners=32   %8.1f ms  first build of the process\n", first);
  if (first > kLimitMs) within = false;
  for (const int n : {8, 32, 128}) {
    std::vector<double> ms, teardown;
    for (int r = 0; r < kRounds; ++r) {
      double t = 0.0;
      ms.push_back(BuildMs(n, objects, &t));
      teardown.push_back(t);
    }
    const double m = Median(ms);
    std::printf("runners=%-4d %8.1f ms  %zu objects  (torn down in %.1f ms)\n", n, m, objects,
                Median(teardown));
    if (n == 32 && m > kLimitMs) within = false;
  }
  std::fprintf(stderr, "%s\n",
               within ? "32 runners within 0.3 s" : "note: 32 runners take longer than 0.3 s");
  return 0;
}
