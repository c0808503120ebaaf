#pragma once
// The frame loop: one thread, one frame at a time, in a fixed order:
//   0 a pause asked for in the frame before takes effect (SceneManager::SetPaused): a paused frame
//     has no game time, no fixed steps and no sound, and only hooks that run while paused
//   1 platform events and input hooks (input state, UI events)
//   2 a finished scene load swapped in; new behaviours start
//   3 zero or more fixed steps: fixed-step hooks, then the scene systems (physics and its reports)
//   4 per-frame hooks; routines; systems after update (animators)
//   5 late hooks; systems after late update
//   6 draw hooks (3D, then UI); end-of-frame routines; present; then a window run waits out the rest
//     of the frame to keep the player's Settings::frameRateCap, or without one Time::TargetFrameRate()
//     (the display's refresh rate by default), unless the buffer swap already waited for the refresh;
//     an unlimited cap never waits
//   7 destroyed objects removed
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"

namespace romp {

struct RunLimits {
  int64_t maxFrames = -1;    // stop after this many frames (-1: no limit)
  double maxSeconds = -1.0;  // stop once game time reaches this (-1: no limit)
};

class FrameLoop {
 public:
  using Hook = std::function<void()>;

  FrameLoop(SceneManager& scenes, Platform& platform);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;
  ~FrameLoop();

  static FrameLoop* Current();

  // Frame time of a headless run (seconds); a window run measures real time.
  void SetFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }
  float FixedFrameTime() const { return fixedFrameTime_; }
  // The longest frame the loop accepts; a longer stall is cut to this.
  void SetMaxFrameTime(float seconds) { maxFrameTime_ = seconds; }
  // Decides the time of every frame from now on: given the time the loop measured (the fixed frame
  // time headless), after the cap, it returns the time the frame runs with. Recording a run and
  // playing one back use it; an empty filter takes the measured time.
  using FrameTimeFilter = std::function<float(float measured)>;
  void SetFrameTimeFilter(FrameTimeFilter filter) { frameTimeFilter_ = std::move(filter); }
  const FrameTimeFilter& GetFrameTimeFilter() const { return frameTimeFilter_; }
  // Game time not yet taken by a fixed step (seconds); with the same frame times from the same value,
  // the fixed steps fall on the same frames.
  double FixedStepBacklog() const { return accumulator_; }
  void SetFixedStepBacklog(double seconds) { accumulator_ = seconds; }

  void AddInputHook(Hook hook) { inputHooks_.push_back(std::move(hook)); }
  void AddDrawHook(Hook hook) { drawHooks_.push_back(std::move(hook)); }
  void AddEndOfFrameHook(Hook hook) { endHooks_.push_back(std::move(hook)); }

  // One frame; a headless run always advances by the fixed frame time.
  void RunFrame();
  // Frames until a limit, a quit request or the platform's quit; returns the frames run. In a browser
  // window the browser calls the frames and this never returns (see FrameDriver).
  int64_t Run(const RunLimits& limits);
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  // SIGINT, SIGTERM and SIGHUP end every loop at the end of its frame, so the run leaves the way a
  // quit does (progress saved, settings written); a second one ends the process at once.
  static void QuitOnSignals();
  // The signal that asked the run to end; 0 while none has.
  static int QuitSignal();

  Clock& GetClock() { return clock_; }
  SceneManager& Scenes() { return scenes_; }
  Platform& GetPlatform() { return platform_; }
  int LastFixedSteps() const { return lastFixedSteps_; }
  // The frames per second a window run is paced to now; 0 when it does not wait.
  int PacedFrameRate() const;

  // Wall-clock seconds spent in each phase of every frame so far.
  const FrameStats& Stats() const { return stats_; }
  // The clock the phase timers read, in seconds (a steady clock unless a test drives its own).
  void SetProfileClock(std::function<double()> now) { profileClock_ = std::move(now); }

 private:
  SceneManager& scenes_;
  Platform& platform_;
  Clock clock_;
  Clock* previousClock_;
  FrameLoop* previousLoop_;
  Platform* previousPlatform_;
  std::vector<Hook> inputHooks_, drawHooks_, endHooks_;
  FrameTimeFilter frameTimeFilter_;
  float fixedFrameTime_ = 1.0f / 60.0f;
  float maxFrameTime_ = 0.25f;
  double accumulator_ = 0.0;
  double lastNow_ = -1.0;
  int lastFixedSteps_ = 0;
  double nextFrame_ = 0.0;  // real time the next frame may begin, while pacing
  bool soundsPaused_ = false;
  bool quit_ = false;
  void Pace();
  double ProfileNow() const;

  FrameStats stats_;
  std::function<double()> profileClock_;  // empty: the steady clock
};

}  // namespace romp
