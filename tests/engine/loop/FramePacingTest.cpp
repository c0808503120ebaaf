/*
 * Runs the frame loop against a window whose clock is just a number, so pacing can be measured
 * exactly and without real waiting. That clock moves only in Sleep and Present, which means any
 * extra time between frames is a wait the loop or vsync caused. One test measures the frame rate
 * for different targets, caps and refresh rates; the other checks that unpaced runs add no wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"

namespace romp {
namespace {

// A window on a fake clock: each frame's work takes `work` seconds, a sleep takes exactly as long as
// asked, and a swap with vsync waits for the next refresh.
class FakeWindow : public NullPlatform {
 public:
  explicit FakeWindow(int refresh, bool vsync) : NullPlatform({.refreshRate = refresh}), vsync_(vsync) {}
  bool Headless() const override { return false; }
  double Now() const override { return now_; }
  // A zero or negative request leaves the clock alone, so it can't run backwards.
  void Sleep(double seconds) override { now_ += seconds > 0.0 ? seconds : 0.0; }
  bool SwapWaitsForRefresh() const override { return vsync_; }
  void Present() override {
    now_ += work;
    if (vsync_) {
      const double period = 1.0 / Screen().refreshRate;
      // Moves to the next whole refresh. At 60 Hz, 10.001 s is 600.06 periods, cut to 600, plus 1
      // gives 601 / 60 = 10.0167 s. The 1e-9 keeps rounding from placing a time that is on a
      // refresh just before it.
      now_ = (static_cast<long long>(now_ / period + 1e-9) + 1) * period;
    }
  }
  double work = 0.001;

 private:
  bool vsync_;
  double now_ = 10.0;
};

// Puts the shared cap back to 0 when the test ends, so later tests don't inherit the last case's
// value.
struct CapReset {
  ~CapReset() { Settings::Get().frameRateCap = 0; }
};

TEST(FramePacing, AWindowRunKeepsToItsTargetTheCapOrTheRefreshWhicheverIsLowest) {
  struct Case {
    std::string name;
    int refresh;
    bool vsync;
    int target;  // Time::SetTargetFrameRate; -1 leaves the default
    int cap;     // Settings::frameRateCap
    double fps;  // frames per second the run shows
  };
  const std::vector<Case> cases = {
      {"the refresh rate by default", 60, false, -1, 0, 60.0},
      {"a target of its own", 144, false, 144, 0, 144.0},
      {"a target above the refresh, no vsync", 60, false, 90, 0, 90.0},
      {"the player's lower cap wins", 144, false, 144, 50, 50.0},
      {"a higher cap changes nothing", 60, false, 30, 120, 30.0},
      {"vsync alone keeps the refresh", 60, true, 60, 0, 60.0},
      {"vsync with a lower target waits more", 60, true, 30, 0, 30.0},
  };
  CapReset reset;
  for (const Case& c : cases) {
    SceneManager scenes;
    FakeWindow window(c.refresh, c.vsync);
    FrameLoop loop(scenes, window);
    scenes.Register("Empty", [](Scene&) {});
    scenes.LoadScene("Empty");
    Settings::Get().frameRateCap = c.cap;
    Time::SetTargetFrameRate(c.target);
    std::vector<double> starts;
    loop.AddInputHook([&] { starts.push_back(window.Now()); });
    // The hook notes one start per frame, giving 31. From starts[1] to the last there are 29
    // periods, hence the size minus 2 below.
    for (int i = 0; i < 31; ++i) loop.RunFrame();
    // The first frame starts the schedule; the rest come one period apart.
    const double average = (starts.back() - starts[1]) / double(starts.size() - 2);
    EXPECT_NEAR(1.0 / average, c.fps, c.fps * 0.01) << c.name;
  }
}

TEST(FramePacing, HeadlessRunsAndUnpacedWindowsNeverWait) {
  SceneManager scenes;
  struct Unpaced : FakeWindow {
    Unpaced() : FakeWindow(60, false) {}
    // Still not headless, so this override alone must switch the waiting off.
    bool PacesFrames() const override { return false; }
  } window;
  FrameLoop loop(scenes, window);
  scenes.Register("Empty", [](Scene&) {});
  scenes.LoadScene("Empty");
  const double start = window.Now();
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  // Ten frames of 1 ms work make 10 ms; a single sleep would show up as more.
  EXPECT_NEAR(window.Now() - start, 10 * window.work, 1e-9);
  EXPECT_EQ(loop.PacedFrameRate(), 0);

  NullPlatform headless;
  FrameLoop headlessLoop(scenes, headless);
  EXPECT_EQ(headlessLoop.PacedFrameRate(), 0);
}

}  // namespace
}  // namespace romp
