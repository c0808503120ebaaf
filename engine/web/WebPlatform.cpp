// The window platform of the browser build: the same SdlPlatform as the desktop's, on SDL's emscripten
// driver and a WebGL 2 (OpenGL ES 3.0) context on the page's canvas. What differs: no display to look
// for, no X connection to watch, no hidden warm-up window or thread, and the canvas follows the page
// (its size in CSS pixels times the device pixel ratio, capped so a phone stays smooth).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/SdlInputAdapter.h"
#include "engine/backend/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GlRenderer.h"

namespace romp {
namespace {

constexpr const char* kCanvas = "#canvas";
// More pixels than this per CSS pixel cost a phone its frame rate and show little more.
constexpr double kMostPixelRatio = 2.0;

}  // namespace

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail(std::string("romp: cannot start the page's video (") + SDL_GetError() + ")");
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // WebGL copies the multisampled scene onto the canvas only when the formats match, alpha included.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  p->windowed_ = {std::max(options.width, 64), std::max(options.height, 64)};
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                p->windowed_.width, p->windowed_.height, SDL_WINDOW_OPENGL);
  if (!p->window_) return Fail(std::string("romp: cannot use the page's canvas (") + SDL_GetError() + ")");
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    return Fail(std::string("romp: this browser offers no WebGL 2 (") + SDL_GetError() + ")");
  }
  SDL_GL_MakeCurrent(p->window_, p->context_);
  p->vsyncAllowed_ = true;
  p->vsyncActive_ = true;  // the browser calls each frame at the display's refresh
  p->pace_ = false;
  p->UpdateScreen();

  p->input_ = std::make_unique<SdlInputAdapter>(Input::Get());
  Input::Get().SetDevices(p->input_.get());
  SdlPlatform* self = p.get();
  p->renderer_ = std::make_unique<GlRenderer>(
      [self] {
        return IntSize{self->screen_.width, self->screen_.height};
      },
      options.msaaSamples);
  if (!p->renderer_->Ok()) return Fail("romp: the renderer could not start (see the log above)");
  Log::Debug(std::string("canvas with ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return p;
}

void SdlPlatform::SetDisplayLostHandler(std::function<int()> handler) {
  (void)handler;  // a page has no display connection to lose
}

void SdlPlatform::CatchDisplayLoss() {}

bool SdlPlatform::ShowError(const std::string& text) {
  // The page shows it over the canvas.
  EM_ASM({ if (Module.rompShowError) Module.rompShowError(UTF8ToString($0)); }, text.c_str());
  return true;
}

void SdlPlatform::StartGlWarmup(int /*samples*/) {}
void SdlPlatform::EndGlWarmup(bool /*wait*/) {}

SdlPlatform::~SdlPlatform() {
  if (input_ && Input::Get().Devices() == input_.get()) Input::Get().SetDevices(nullptr);
  input_.reset();
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlPlatform::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

double SdlPlatform::Now() const {
  return emscripten_get_now() / 1000.0;
}

void SdlPlatform::UpdateScreen() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  cssWidth = std::max(cssWidth, 1.0);
  cssHeight = std::max(cssHeight, 1.0);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelRatio);
  const int width = std::max(int(std::floor(cssWidth * ratio)), 1);
  const int height = std::max(int(std::floor(cssHeight * ratio)), 1);
  if (width == screen_.width && height == screen_.height && windowed_.width == int(cssWidth) &&
      windowed_.height == int(cssHeight))
    return;
  // SDL measures the mouse in window units: make them CSS pixels. Then the canvas gets its real pixels.
  windowed_ = {int(cssWidth), int(cssHeight)};
  SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  emscripten_set_canvas_element_size(kCanvas, width, height);
  screen_.width = width;
  screen_.height = height;
  screen_.pixelScale = float(width) / float(windowed_.width);
  screen_.refreshRate = 60;
}

void SdlPlatform::UpdateSwapInterval() {}

void SdlPlatform::ApplySettings(const Settings& settings) {
  Platform::ApplySettings(settings);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  // The page is the window: it already fills the browser's; a fullscreen request needs a gesture.
  fullscreen_ = fullscreen;
}

void SdlPlatform::PollEvents() {
  Input::Get().BeginFrame();
  UpdateScreen();  // the page may have turned or been resized since the last frame
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (input_) input_->Handle(e);
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F3 && DebugDraw::Available())
          DebugDraw::SetEnabled(!DebugDraw::Enabled());
        break;
      default:
        break;
    }
  }
}

void SdlPlatform::Present() {
  // The canvas has an alpha channel (see Open); what the 2D pass blended into it must not let the page
  // show through.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  SDL_GL_SwapWindow(window_);
  // The page counts the frames shown and notes when the first one was (its loading budget).
  EM_ASM({
    Module.rompFrames = (Module.rompFrames || 0) + 1;
    if (Module.rompFrames == 1) {
      Module.rompFirstFrameAt = performance.now();
      console.log('romp: first frame drawn ' + Math.round(Module.rompFirstFrameAt) + ' ms after the page started');
    }
  });
}

}  // namespace romp
