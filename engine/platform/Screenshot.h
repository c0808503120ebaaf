#pragma once
// Screenshots of the finished frame, served by whichever renderer draws (none when headless). A
// request says when its file is on disk: poll it, or pass a callback.
//
//   RequestScreenshot(path, [](const ScreenshotResult& r) {
//     if (r.status == ScreenshotResult::Status::Written) Log::Info("Done.");
//   });
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace romp {

// What became of one screenshot request.
struct ScreenshotResult {
  enum class Status { Pending, Written, Failed };
  Status status = Status::Pending;
  std::string path;
  std::string error;  // why it failed; empty otherwise
};
// Runs once, on the main thread, when the file has been written or could not be.
using ScreenshotCallback = std::function<void(const ScreenshotResult&)>;

// One request; copies share it.
class ScreenshotRequest {
 public:
  ScreenshotRequest() = default;
  // True once the file is written or the request failed.
  bool Done() const { return state_ && state_->result.status != ScreenshotResult::Status::Pending; }
  // True once the PNG is on disk.
  bool Written() const { return state_ && state_->result.status == ScreenshotResult::Status::Written; }
  const ScreenshotResult& Result() const;
  // False for a request that failed at once (nothing draws).
  explicit operator bool() const { return state_ && state_->result.status != ScreenshotResult::Status::Failed; }

 private:
  friend ScreenshotRequest RequestScreenshot(const std::string& path, ScreenshotCallback onDone);
  struct State {
    ScreenshotResult result;
    ScreenshotCallback onDone;
  };
  std::shared_ptr<State> state_;
};

// What the renderer calls when it has written a screenshot it took on, or with why it could not.
using ScreenshotDone = std::function<void(const Result<void>& written)>;
// Takes on a request for the frame being drawn; false when it cannot (done is then not called).
using ScreenshotHandler = std::function<bool(const std::string& path, ScreenshotDone done)>;
void SetScreenshotHandler(ScreenshotHandler handler);

// Asks for the frame being drawn now to be saved as a PNG at the end of the frame (replacing a file of
// that name). Headless, or with nothing drawing, it fails at once: onDone runs before this returns.
ScreenshotRequest RequestScreenshot(const std::string& path, ScreenshotCallback onDone = {});

// $XDG_DATA_HOME/romp/screenshots (~/.local/share/romp/screenshots when unset or relative).
std::string ScreenshotFolder();
// A new file name in ScreenshotFolder() from the local date and time, romp-YYYYMMDD-HHMMSS[-N].png.
std::string NewScreenshotPath();

}  // namespace romp
