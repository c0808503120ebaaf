#include "engine/loop/FrameLoop.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "engine/audio/Audio.h"
#include "engine/loop/FrameDriver.h"
#include "engine/platform/Settings.h"

namespace romp {
namespace {
FrameLoop* gLoop = nullptr;
volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int signal) {
  gQuitSignal = signal;
}
}  // namespace

void FrameLoop::QuitOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a run stuck in a frame still ends on the second one
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int FrameLoop::QuitSignal() {
  return gQuitSignal;
}

FrameLoop::FrameLoop(SceneManager& scenes, Platform& platform)
    : scenes_(scenes),
      platform_(platform),
      previousClock_(&Time::Current()),
      previousLoop_(gLoop),
      previousPlatform_(CurrentPlatform()) {
  Time::SetCurrent(&clock_);
  gLoop = this;
  SetCurrentPlatform(&platform_);
}

// Each one is restored only if it is still this loop's, so a newer replacement is left in place.
FrameLoop::~FrameLoop() {
  if (gLoop == this) gLoop = previousLoop_;
  if (&Time::Current() == &clock_) Time::SetCurrent(previousClock_);
  if (CurrentPlatform() == &platform_) SetCurrentPlatform(previousPlatform_);
}

FrameLoop* FrameLoop::Current() {
  return gLoop;
}

void FrameLoop::RunFrame() {
  float dt = fixedFrameTime_;
  if (!platform_.Headless()) {
    const double now = platform_.Now();
    dt = lastNow_ < 0.0 ? fixedFrameTime_ : static_cast<float>(now - lastNow_);
    lastNow_ = now;
  }
  dt = std::clamp(dt, 0.0f, maxFrameTime_);
  if (frameTimeFilter_) dt = frameTimeFilter_(dt);
  // A paused frame keeps game time where it is: no steps, no waits running out, no sound moving on.
  scenes_.BeginFrame();
  const bool paused = scenes_.Paused();
  if (paused != soundsPaused_) {
    Audio::Get().GetMixer().SetPaused(paused);
    soundsPaused_ = paused;
  }
  clock_.frameCount += 1;
  clock_.unscaledDeltaTime = dt;
  clock_.deltaTime = paused ? 0.0f : dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += dt;

  // Each phase's time runs from the end of the one before, so the phases add up to the frame.
  FrameTimings timings;
  const double frameStart = ProfileNow();
  double mark = frameStart;
  auto lap = [&](FramePhase phase) {
    const double now = ProfileNow();
    timings[phase] += now - mark;
    mark = now;
  };

  // 1
  platform_.PollEvents();
  for (auto& h : inputHooks_) h();
  lap(FramePhase::Input);
  // 2
  scenes_.ProcessPendingLoad();
  scenes_.StartPending();
  lap(FramePhase::Behaviours);
  // 3
  accumulator_ += clock_.deltaTime;
  const double step = clock_.fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < clock_.maxFixedStepsPerFrame) {
    clock_.inFixedStep = true;
    clock_.fixedTime += step;
    scenes_.FixedUpdate();
    lap(FramePhase::Behaviours);
    scenes_.SystemsFixedStep(clock_.fixedDeltaTime);
    lap(FramePhase::Physics);
    clock_.inFixedStep = false;
    accumulator_ -= step;
    ++steps;
  }
  // A stall must not make the following frames catch up for seconds.
  if (steps == clock_.maxFixedStepsPerFrame && accumulator_ >= step) accumulator_ = 0.0;
  lastFixedSteps_ = steps;
  // 4
  scenes_.Update();
  scenes_.Routines().ResumeFramePass();
  lap(FramePhase::Behaviours);
  scenes_.SystemsAfterUpdate();
  lap(FramePhase::Animation);
  // 5
  scenes_.LateUpdate();
  scenes_.SystemsAfterLateUpdate();
  lap(FramePhase::Late);
  // 6
  for (auto& h : drawHooks_) h();
  scenes_.SystemsAfterDraw();
  scenes_.Routines().ResumeEndOfFramePass();
  for (auto& h : endHooks_) h();
  lap(FramePhase::RenderPrepare);
  platform_.Present();
  Pace();
  lap(FramePhase::Present);
  // 7
  scenes_.FlushDestroyed();
  lap(FramePhase::Behaviours);
  timings.total = mark - frameStart;
  stats_.Add(timings);
  if (platform_.QuitRequested() || gQuitSignal != 0) quit_ = true;
}

double FrameLoop::ProfileNow() const {
  // Read about ten times a frame: the steady clock directly unless a test drives its own.
  if (profileClock_) return profileClock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int FrameLoop::PacedFrameRate() const {
  if (!platform_.PacesFrames()) return 0;
  const int refresh = platform_.Screen().refreshRate > 0 ? platform_.Screen().refreshRate : 60;
  // The player's choice wins over the game's own aim: a rate of their own, or none at all.
  const int cap = Settings::Get().frameRateCap;
  if (cap == Settings::kUnlimitedFrameRate) return 0;
  const int target = cap > 0 ? cap : clock_.targetFrameRate > 0 ? clock_.targetFrameRate : refresh;
  // A swap that waits for the refresh already holds the loop to it; only a lower rate needs waiting.
  if (platform_.SwapWaitsForRefresh() && target >= refresh) return 0;
  return target;
}

void FrameLoop::Pace() {
  const int target = PacedFrameRate();
  if (target <= 0) {
    nextFrame_ = 0.0;
    return;
  }
  const double period = 1.0 / double(target);
  const double now = platform_.Now();
  // A frame late by less than one period keeps the old schedule, so the next wait is shorter and
  // the average rate holds.
  if (nextFrame_ <= 0.0 || now - nextFrame_ > period) {
    nextFrame_ = now + period;  // first frame, or far behind: start the schedule again from here
    return;
  }
  if (now < nextFrame_) platform_.Sleep(nextFrame_ - now);
  nextFrame_ += period;
}

int64_t FrameLoop::Run(const RunLimits& limits) {
  int64_t frames = 0;
  DriveFrames(platform_, [&] {
    if (quit_ || gQuitSignal != 0) return false;
    if (limits.maxFrames >= 0 && frames >= limits.maxFrames) return false;
    if (limits.maxSeconds >= 0.0 && clock_.time + 1e-9 >= limits.maxSeconds) return false;
    RunFrame();
    ++frames;
    return true;
  });
  return frames;
}

}  // namespace romp
