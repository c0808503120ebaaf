#include "game/round/CameraCapture.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screenshot.h"

namespace romp {

void CameraCapture::OnUpdate() {
  if (Input::Get().GetKeyDown(key)) Capture();
}

std::string CameraCapture::ImagePath() const {
  const std::filesystem::path dir(folder.empty() ? ScreenshotFolder() : folder);
  return (dir / (imageName + ".png")).string();
}

void CameraCapture::Capture() {
  StartRoutine(Screenshoot());
}

Routine CameraCapture::Screenshoot() {
  // After everything of this frame has been drawn.
  co_await WaitEndOfFrame{};
  const std::string path = ImagePath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The report may come after this object is gone (a scene change): it holds only a weak reference.
  RequestScreenshot(path, [self = Ref<CameraCapture>(this)](const ScreenshotResult& result) {
    CameraCapture* capture = self.Get();
    if (result.status == ScreenshotResult::Status::Written) {
      if (capture) ++capture->saved;
      Log::Info("Done.");
    } else {
      if (capture) ++capture->failed;
      Log::Warning("screenshot not saved to " + result.path + ": " + result.error);
    }
  });
}

}  // namespace romp
