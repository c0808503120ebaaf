/*
 * Drives screenshot requests through a fake handler, so the moment the file counts as written is
 * chosen by the test. A request goes to the handler, waits in its queue, and gets its outcome when
 * the frame ends. The outcome is then seen both by the callback and by polling the request. The
 * handler is shared by the whole process, so a test sets or clears it before asking.
 */
#include "engine/platform/Screenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace romp {
namespace {

// Stands in for the renderer: holds the requests until the test finishes its frame.
class FakeRenderer {
 public:
  FakeRenderer() {
    SetScreenshotHandler([this](const std::string& path, ScreenshotDone done) {
      queue.emplace_back(path, std::move(done));
      return true;
    });
  }
  // The handler holds this object's address, so it is removed before the object goes.
  ~FakeRenderer() { SetScreenshotHandler(nullptr); }
  void EndFrame(bool written) {
    // The queue is emptied before the callbacks run, so a callback that asks for another shot adds
    // to the next frame and does not disturb this loop.
    auto q = std::move(queue);
    queue.clear();
    for (auto& [path, done] : q) done(written ? Result<void>() : Fail("disk full"));
  }
  std::vector<std::pair<std::string, ScreenshotDone>> queue;
};

TEST(Screenshot, AnswersOnlyOnceTheRendererHasWrittenTheFile) {
  for (bool written : {true, false}) {
    FakeRenderer renderer;
    std::vector<ScreenshotResult> heard;
    const ScreenshotRequest request =
        RequestScreenshot("/tmp/shot.png", [&](const ScreenshotResult& r) { heard.push_back(r); });
    EXPECT_TRUE(request);
    EXPECT_FALSE(request.Done());
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(renderer.queue.size(), 1u);
    EXPECT_EQ(renderer.queue[0].first, "/tmp/shot.png");

    renderer.EndFrame(written);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].status,
              written ? ScreenshotResult::Status::Written : ScreenshotResult::Status::Failed);
    EXPECT_EQ(heard[0].path, "/tmp/shot.png");
    EXPECT_EQ(heard[0].error, written ? "" : "disk full");
    EXPECT_TRUE(request.Done());
    EXPECT_EQ(request.Written(), written);
  }
}

TEST(Screenshot, APolledRequestNeedsNoCallbackAndOutlivesItsCaller) {
  FakeRenderer renderer;
  RequestScreenshot("/tmp/dropped.png");  // nobody keeps the request
  ScreenshotRequest kept = RequestScreenshot("/tmp/kept.png");
  // Copied before the frame ends yet expected to show the outcome, so copies share one state.
  const ScreenshotRequest copy = kept;
  renderer.EndFrame(true);
  EXPECT_TRUE(copy.Written());
  EXPECT_EQ(kept.Result().path, "/tmp/kept.png");
}

TEST(Screenshot, WithNothingDrawingItFailsAtOnce) {
  SetScreenshotHandler(nullptr);
  int calls = 0;
  const ScreenshotRequest request = RequestScreenshot("/tmp/headless.png", [&](const ScreenshotResult& r) {
    ++calls;
    EXPECT_EQ(r.status, ScreenshotResult::Status::Failed);
    EXPECT_FALSE(r.error.empty());
  });
  EXPECT_EQ(calls, 1);
  // A refused request tests false but still counts as done, so a caller that polls does not wait
  // for ever.
  EXPECT_FALSE(request);
  EXPECT_TRUE(request.Done());
  EXPECT_FALSE(request.Written());
}

}  // namespace
}  // namespace romp
