/*
 * Supplies the steady clock and thread sleep a platform inherits unless it overrides them, and
 * keeps one plain pointer, not owned, to the current platform.
 */
#include "engine/platform/Platform.h"

#include <chrono>
#include <thread>

namespace romp {
namespace {
Platform* gPlatform = nullptr;
}

double Platform::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Platform::Sleep(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

Platform* CurrentPlatform() {
  return gPlatform;
}
void SetCurrentPlatform(Platform* platform) {
  gPlatform = platform;
}

}  // namespace romp
