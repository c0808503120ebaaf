#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"

namespace romp {
namespace {
ScreenshotHandler& Handler() {
  static ScreenshotHandler handler;
  return handler;
}
}  // namespace

void SetScreenshotHandler(ScreenshotHandler handler) {
  Handler() = std::move(handler);
}

bool RequestScreenshot(const std::string& path) {
  if (!Handler()) {
    Log::Once(LogLevel::Warning, "screenshot-headless", "no screenshot: nothing is drawn in a headless run");
    return false;
  }
  return Handler()(path);
}

}  // namespace romp
