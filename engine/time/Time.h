#pragma once
// Frame time, fixed step time and game time of the running frame loop (seconds).
#include <cstdint>

namespace romp {

struct Clock {
  float deltaTime = 1.0f / 60.0f;          // scaled time of this frame
  float unscaledDeltaTime = 1.0f / 60.0f;  // real time of this frame
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;  // scaled length of one physics step
  double time = 0.0;             // scaled game time at the start of this frame
  double fixedTime = 0.0;        // scaled game time of the current physics step
  double unscaledTime = 0.0;
  int64_t frameCount = 0;  // frames begun so far
  bool inFixedStep = false;
  int maxFixedStepsPerFrame = 8;
  int targetFrameRate = -1;  // frames per second a window run paces to; -1: the display's refresh rate
};

class Time {
 public:
  // Inside a fixed step this is the fixed step time.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double GameTime();
  static double UnscaledTime();
  static int64_t FrameCount();
  static bool InFixedStep();
  // Frames per second that a window run aims at (the frame loop waits out the rest of each frame);
  // -1, the default, is the display's refresh rate. A player's frame-rate cap still applies when lower.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // The clock the static accessors read; the frame loop owns it.
  static Clock& Current();
  static void SetCurrent(Clock* clock);
};

}  // namespace romp
