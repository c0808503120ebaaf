#include "engine/platform/Screenshot.h"

#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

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

std::string ScreenshotFolder() {
  return (Paths::DataHome() / "romp" / "screenshots").string();
}

std::string NewScreenshotPath() {
  namespace fs = std::filesystem;
  const std::string stamp = "romp-" + LocalTimeStamp();
  const fs::path folder(ScreenshotFolder());
  fs::path path = folder / (std::string(stamp) + ".png");
  std::error_code ec;
  for (int n = 2; fs::exists(path, ec); ++n)
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  return path.string();
}

}  // namespace romp
