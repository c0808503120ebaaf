/*
 * Carries a screenshot request to the handler the renderer registered, and the outcome back.
 * RequestScreenshot puts the path and callback in a state shared by the returned request and the
 * finish function given to the handler; finish records the outcome there, then runs the callback
 * if there is one. With no handler, or one that declines, the request has failed before it is
 * returned.
 */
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

const ScreenshotResult& ScreenshotRequest::Result() const {
  // Static, so the reference stays valid for a request that has no state.
  static const ScreenshotResult none{ScreenshotResult::Status::Failed, "", "no request"};
  return state_ ? state_->result : none;
}

ScreenshotRequest RequestScreenshot(const std::string& path, ScreenshotCallback onDone) {
  ScreenshotRequest request;
  request.state_ = std::make_shared<ScreenshotRequest::State>();
  request.state_->result.path = path;
  request.state_->onDone = std::move(onDone);
  // The renderer may hold the request after the caller has let go of it.
  auto finish = [state = request.state_](const Result<void>& written) {
    // The first outcome stands: a second call changes nothing and runs no callback.
    if (state->result.status != ScreenshotResult::Status::Pending) return;
    state->result.status = written ? ScreenshotResult::Status::Written : ScreenshotResult::Status::Failed;
    state->result.error = written ? "" : written.Error();
    if (auto done = std::move(state->onDone)) done(state->result);
  };
  if (!Handler()) {
    Log::Once(LogLevel::Warning, "screenshot-headless", "no screenshot: nothing is drawn in a headless run");
    finish(Fail("nothing is drawn in a headless run"));
  } else if (!Handler()(path, finish)) {
    finish(Fail("the renderer cannot take screenshots"));
  }
  return request;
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
  // With romp-X.png taken, the next name is romp-X-2.png. An error from exists counts as not there
  // and ends the loop.
  for (int n = 2; fs::exists(path, ec); ++n)
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  return path.string();
}

}  // namespace romp
