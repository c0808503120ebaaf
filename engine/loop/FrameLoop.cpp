#include "engine/loop/FrameLoop.h"

#include <algorithm>

namespace romp {
namespace {
FrameLoop* gLoop = nullptr;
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
  clock_.frameCount += 1;
  clock_.unscaledDeltaTime = dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += dt;

  // 1
  platform_.PollEvents();
  for (auto& h : inputHooks_) h();
  // 2
  scenes_.ProcessPendingLoad();
  scenes_.StartPending();
  // 3
  accumulator_ += clock_.deltaTime;
  const double step = clock_.fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < clock_.maxFixedStepsPerFrame) {
    clock_.inFixedStep = true;
    clock_.fixedTime += step;
    scenes_.FixedUpdate();
    scenes_.SystemsFixedStep(clock_.fixedDeltaTime);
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
  scenes_.SystemsAfterUpdate();
  // 5
  scenes_.LateUpdate();
  scenes_.SystemsAfterLateUpdate();
  // 6
  for (auto& h : drawHooks_) h();
  scenes_.Routines().ResumeEndOfFramePass();
  for (auto& h : endHooks_) h();
  platform_.Present();
  // 7
  scenes_.FlushDestroyed();
  if (platform_.QuitRequested()) quit_ = true;
}

int64_t FrameLoop::Run(const RunLimits& limits) {
  int64_t frames = 0;
  while (!quit_) {
    if (limits.maxFrames >= 0 && frames >= limits.maxFrames) break;
    if (limits.maxSeconds >= 0.0 && clock_.time + 1e-9 >= limits.maxSeconds) break;
    RunFrame();
    ++frames;
  }
  return frames;
}

}  // namespace romp
