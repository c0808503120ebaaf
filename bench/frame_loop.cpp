// Baseline cost of the frame loop: frames per second with 1,000 idle behaviours, and with 1,000
// routines waiting on seconds.
#include <benchmark/benchmark.h>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace romp {
namespace {

// Times FrameLoop::RunFrame on a scene filled with one component type. Idle measures the bare cost
// of the update calls, Waiter that of suspended routines, and RunFrames builds the same scene for
// either.
class Idle : public Behaviour {
 public:
  void OnUpdate() override {}
  void OnFixedUpdate() override {}
  void OnLateUpdate() override {}
};

class Waiter : public Behaviour {
 public:
  void OnStart() override { StartRoutine(Wait()); }
  Routine Wait() {
    // Never ends, so each object keeps one routine waiting for the whole measurement.
    for (;;) co_await WaitSeconds{1.0f};
  }
};

template <class T>
void RunFrames(benchmark::State& state) {
  SceneManager scenes;
  NullPlatform platform;
  FrameLoop loop(scenes, platform);
  const int count = static_cast<int>(state.range(0));
  scenes.Register("Bench", [count](Scene& s) {
    for (int i = 0; i < count; ++i) s.CreateObject("b").AddComponent<T>();
  });
  scenes.LoadScene("Bench");
  // One frame runs untimed, keeping first-frame work out of the result.
  loop.RunFrame();
  for (auto _ : state) loop.RunFrame();
  // As a rate, the count is divided by elapsed time: 5000 iterations in 2 s give 2500.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(RunFrames, Idle)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(RunFrames, Waiter)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace romp

BENCHMARK_MAIN();
