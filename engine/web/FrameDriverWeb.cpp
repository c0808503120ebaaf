#include <emscripten.h>

#include "engine/loop/FrameDriver.h"
#include "engine/platform/Platform.h"

namespace romp {
namespace {

std::function<bool()> gFrame;

void OneFrame() {
  if (gFrame()) return;
  emscripten_cancel_main_loop();
  gFrame = nullptr;
  EM_ASM({ if (Module.rompEnded) Module.rompEnded(); });
}

}  // namespace

void DriveFrames(Platform& platform, const std::function<bool()>& frame) {
  // Headless (under Node) nothing waits on the browser: the frames run back to back.
  if (platform.Headless()) {
    while (frame()) {
    }
    return;
  }
  // The browser calls a frame at each display refresh. The call below never returns: the caller's
  // stack, and everything on it that the frame reads, stays as it is while the page lives.
  gFrame = frame;
  emscripten_set_main_loop(&OneFrame, 0, 1);
}

}  // namespace romp
