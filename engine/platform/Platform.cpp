#include "engine/platform/Platform.h"

#include <chrono>

namespace romp {
namespace {
Platform* gPlatform = nullptr;
}

double Platform::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Platform* CurrentPlatform() {
  return gPlatform;
}
void SetCurrentPlatform(Platform* platform) {
  gPlatform = platform;
}

}  // namespace romp
