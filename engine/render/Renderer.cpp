/*
 * Holds the process-wide renderer pointer, with a null renderer built on first need while none is
 * set, and ties drawing to the frame loop's hooks.
 */
#include "engine/render/Renderer.h"

#include "engine/loop/FrameLoop.h"
#include "engine/render/NullRenderer.h"

namespace romp {
namespace {
Renderer* gRenderer = nullptr;
}

Renderer& Renderer::Current() {
  if (gRenderer) return *gRenderer;
  static NullRenderer fallback;
  return fallback;
}

void Renderer::SetCurrent(Renderer* renderer) {
  gRenderer = renderer;
}

void Renderer::Install(FrameLoop& loop) {
  loop.AddDrawHook([this] { DrawFrame(); });
  loop.AddEndOfFrameHook([this] { EndFrame(); });
}

}  // namespace romp
