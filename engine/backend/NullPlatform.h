#pragma once
// The headless platform: no window, no GPU, a configured screen size and no waiting.
#include "engine/platform/Platform.h"

namespace romp {

class NullPlatform : public Platform {
 public:
  explicit NullPlatform(ScreenInfo screen = {}) : screen_(screen) {}
  bool Headless() const override { return true; }
  // No events, but input still gets its frame boundary.
  void PollEvents() override;
  ScreenInfo Screen() const override { return screen_; }
  void SetScreen(ScreenInfo screen) { screen_ = screen; }

 private:
  ScreenInfo screen_;
};

}  // namespace romp
