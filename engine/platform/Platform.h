#pragma once
// What the frame loop needs from the machine: events, a screen, drawing, presenting and a clock.
// The window platform and the headless one (engine/backend/) implement it; the game never sees which
// one runs.
#include <string>

namespace romp {

class SceneManager;

struct ScreenInfo {
  int width = 1920;  // drawable size in pixels
  int height = 1080;
  int refreshRate = 60;     // Hz
  float pixelScale = 1.0f;  // drawable pixels per window point (HiDPI)
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool Headless() const = 0;
  // Gathers this frame's events into the input state.
  virtual void PollEvents() {}
  virtual bool QuitRequested() const { return false; }
  virtual ScreenInfo Screen() const = 0;
  // Ends the frame: shows what was drawn.
  virtual void Present() {}
  // Monotonic real time in seconds.
  virtual double Now() const;
  // Waits this long (seconds) between frames to keep the frame rate.
  virtual void Sleep(double seconds);
  // The buffer swap itself waits for the display's refresh (vsync).
  virtual bool SwapWaitsForRefresh() const { return false; }
  // Whether the frame loop keeps a window run to its target frame rate (benchmarks turn it off).
  virtual bool PacesFrames() const { return !Headless(); }
};

// The platform of the running loop (null before one starts).
Platform* CurrentPlatform();
void SetCurrentPlatform(Platform* platform);

}  // namespace romp
