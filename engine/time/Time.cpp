/*
 * Static accessors over one current Clock, with a built-in default that answers until SetCurrent
 * installs another. During a fixed step, DeltaTime and GameTime switch to the fixed values, so the
 * same calling code works in both kinds of step.
 */
#include "engine/time/Time.h"

namespace romp {
namespace {
Clock gDefaultClock;
Clock* gClock = &gDefaultClock;
}  // namespace

Clock& Time::Current() {
  return *gClock;
}
void Time::SetCurrent(Clock* clock) {
  // Null goes back to the default clock, so gClock is never null.
  gClock = clock ? clock : &gDefaultClock;
}

float Time::DeltaTime() {
  return gClock->inFixedStep ? gClock->fixedDeltaTime : gClock->deltaTime;
}
float Time::UnscaledDeltaTime() {
  return gClock->unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return gClock->fixedDeltaTime;
}
float Time::TimeScale() {
  return gClock->timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, which stops game time instead of reversing it.
  gClock->timeScale = scale < 0.0f ? 0.0f : scale;
}
double Time::GameTime() {
  return gClock->inFixedStep ? gClock->fixedTime : gClock->time;
}
double Time::UnscaledTime() {
  return gClock->unscaledTime;
}
int64_t Time::FrameCount() {
  return gClock->frameCount;
}
bool Time::InFixedStep() {
  return gClock->inFixedStep;
}
int Time::TargetFrameRate() {
  return gClock->targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  gClock->targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

}  // namespace romp
