#include <emscripten.h>
#include <emscripten/stack.h>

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
  // The browser calls a frame at each display refresh. The call below never returns: it unwinds to the
  // browser, and everything on the callers' stack that the frames read must stay as it is while the
  // page lives. The unwinding gives their stack memory back (each exception-handling frame restores its
  // stack pointer), so the page's script puts the stack pointer back here before anything else runs
  // (see pre.js): every later call into the game then stacks below these frames, never over them.
  gFrame = frame;
  EM_ASM({ Module.rompKeepStackBelow = $0; }, emscripten_stack_get_current());
  emscripten_set_main_loop(&OneFrame, 0, 1);
}

}  // namespace romp
