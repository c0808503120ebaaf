#include "engine/backend/SdlPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/backend/SdlInputAdapter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/LeakCheck.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWarmup.h"

namespace romp {
namespace {

constexpr const char* kHowToRunWithout = "run with --headless to play without a window";

// An unset variable and an empty one both come back as an empty string, so Open treats them alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string NoWindow(const std::string& why) {
  return "romp: " + why + "; " + kHowToRunWithout;
}

std::function<int()>& DisplayLostHandler() {
  static std::function<int()> handler;
  return handler;
}

// Xlib's handler for a connection that died: it must not return, or Xlib exits at once with 1 and the
// settings and a pending save are gone.
int OnDisplayLost(void* /*display*/) {
  static bool entered = false;
  int status = 1;
  if (!entered) {
    entered = true;
    if (DisplayLostHandler()) status = DisplayLostHandler()();
  }
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::Open(const WindowOptions& options) {
  const std::string requested = Env("SDL_VIDEODRIVER");
  const std::string display = Env("DISPLAY"), wayland = Env("WAYLAND_DISPLAY");
  if (requested.empty()) {
    // Without a display SDL would quietly pick its invisible offscreen driver; say so instead.
    if (display.empty() && wayland.empty()) {
      return Fail(NoWindow("no display to open a window on (DISPLAY is not set)"));
    }
    // Only try Wayland when there is one, so X11 machines are spared libwayland's complaints.
    if (wayland.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    KeepLoadedLibrariesForLeakCheck();
    const std::string where = !display.empty() ? " on display " + display : "";
    return Fail(NoWindow("cannot open a window" + where + " (" + SDL_GetError() + ")"));
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0 && requested != "offscreen") {
    return Fail(NoWindow("no display to open a window on (only the offscreen video driver answered)"));
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The scene is drawn (multisampled) off screen and copied in: the window needs no depth or samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  p->windowed_ = {std::max(options.width, 64), std::max(options.height, 64)};
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                p->windowed_.width, p->windowed_.height, flags);
  if (!p->window_) return Fail(NoWindow(std::string("cannot open a window (") + SDL_GetError() + ")"));
  p->fullscreen_ = options.fullscreen;
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    return Fail(NoWindow(std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")"));
  }
  SDL_GL_MakeCurrent(p->window_, p->context_);
  KeepLoadedLibrariesForLeakCheck();
  if (epoxy_gl_version() < 33) {
    return Fail(NoWindow("the graphics driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) +
                         "." + std::to_string(epoxy_gl_version() % 10) + ", and 3.3 is needed"));
  }
  if (const char* d = SDL_GetCurrentVideoDriver(); d && std::strcmp(d, "x11") == 0) CatchDisplayLoss();
  p->vsyncAllowed_ = options.vsync;
  p->UpdateScreen();
  p->UpdateSwapInterval();

  p->input_ = std::make_unique<SdlInputAdapter>(Input::Get());
  Input::Get().SetDevices(p->input_.get());

  // Before the renderer builds its own programs, so the worker starts as early as it can.
  p->StartGlWarmup(GlRenderer::SupportedSamples(options.msaaSamples));
  SdlPlatform* self = p.get();
  p->renderer_ = std::make_unique<GlRenderer>(
      [self] {
        return IntSize{self->screen_.width, self->screen_.height};
      },
      options.msaaSamples);
  if (!p->renderer_->Ok()) return Fail("romp: the renderer could not start (see the log above)");
  Log::Debug(std::string("window on ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
             (p->vsyncActive_ ? ", vsync" : ", paced by sleeping"));
  return p;
}

void SdlPlatform::SetDisplayLostHandler(std::function<int()> handler) {
  DisplayLostHandler() = std::move(handler);
}

void SdlPlatform::CatchDisplayLoss() {
  // SDL loads Xlib itself, at run time; the handler is set in that same library. No link to libX11,
  // and nothing to do when SDL chose another driver.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler")))
    set(&OnDisplayLost);
  ::dlclose(xlib);  // SDL keeps it loaded
}

bool SdlPlatform::ShowError(const std::string& text) {
  if (Env("SDL_VIDEODRIVER").empty() && Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty())
    return false;
  const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Romp", text.c_str(), nullptr) == 0;
  KeepLoadedLibrariesForLeakCheck();
  return shown;
}

void SdlPlatform::StartGlWarmup(int samples) {
  // A window like the main one (same pixel format), never shown, so the worker draws on its own.
  warmWindow_ = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (warmWindow_) warmContext_ = SDL_GL_CreateContext(warmWindow_);
  SDL_GL_MakeCurrent(window_, context_);
  if (!warmContext_) {
    EndGlWarmup(true);
    return;
  }
  warmSamples_ = samples;
  warmThread_ = SDL_CreateThread(
      [](void* data) {
        auto* self = static_cast<SdlPlatform*>(data);
        if (SDL_GL_MakeCurrent(self->warmWindow_, self->warmContext_) == 0) {
          WarmUpGlPrograms(self->warmSamples_);
          SDL_GL_MakeCurrent(self->warmWindow_, nullptr);
        }
        self->warmDone_ = true;
        return 0;
      },
      "gl-warmup", this);
  if (!warmThread_) EndGlWarmup(true);  // no thread: the renderer compiles as it draws
}

void SdlPlatform::EndGlWarmup(bool wait) {
  if (!warmWindow_ || (!wait && !warmDone_)) return;
  if (warmThread_) SDL_WaitThread(warmThread_, nullptr);
  warmThread_ = nullptr;
  if (warmContext_) SDL_GL_DeleteContext(warmContext_);
  SDL_DestroyWindow(warmWindow_);
  SDL_GL_MakeCurrent(window_, context_);
  warmWindow_ = nullptr;
  warmContext_ = nullptr;
#ifdef __GLIBC__
  // What the worker's context and the start's other workers freed sits in their threads' malloc
  // arenas; give it back rather than carry it through the run.
  malloc_trim(0);
#endif
}

SdlPlatform::~SdlPlatform() {
  EndGlWarmup(true);
  if (input_ && Input::Get().Devices() == input_.get()) Input::Get().SetDevices(nullptr);
  input_.reset();     // closes its controllers while SDL still runs
  renderer_.reset();  // its GL objects go while the context still exists
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string SdlPlatform::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

// Seconds from an arbitrary starting point, so only differences between two calls mean anything.
double SdlPlatform::Now() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::UpdateScreen() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  // At least 1, so code dividing by the screen size never meets a zero.
  screen_.width = std::max(pw, 1);
  screen_.height = std::max(ph, 1);
  // Pixels per window unit: a 1280 wide window with a 2560 wide drawable gives 2.
  screen_.pixelScale = w > 0 ? float(pw) / float(w) : 1.0f;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    screen_.refreshRate = mode.refresh_rate;
  } else {
    // Used when the display is unknown or reports no refresh rate.
    screen_.refreshRate = 60;
  }
  // Skipped in fullscreen, so the size to return to is not overwritten by the size of the display.
  if (!fullscreen_ && w > 0 && h > 0) windowed_ = {w, h};
}

void SdlPlatform::UpdateSwapInterval() {
  const Settings& s = Settings::Get();
  const bool atDisplayRate =
      s.frameRateCap == Settings::kDisplayFrameRate || s.frameRateCap == screen_.refreshRate;
  const int wanted = vsyncAllowed_ && s.vsync && atDisplayRate ? 1 : 0;
  if (wanted == swapInterval_) return;
  swapInterval_ = wanted;
  // Some drivers (Xvfb's among them) refuse vsync: the frame loop then keeps the pace by waiting.
  vsyncActive_ = wanted == 1 && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsyncActive_) SDL_GL_SetSwapInterval(0);
}

void SdlPlatform::ApplySettings(const Settings& settings) {
  Platform::ApplySettings(settings);
  UpdateSwapInterval();
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) UpdateScreen();  // remember the windowed size first
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("could not switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Set only after SDL agreed, and before UpdateScreen, which uses it to decide whether to store
  // the window's size as the windowed one.
  fullscreen_ = fullscreen;
  if (!fullscreen) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  UpdateScreen();
}

void SdlPlatform::PollEvents() {
  Input::Get().BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Only the game's own window counts (not the hidden one of the GL warm-up).
    if (e.type == SDL_WINDOWEVENT && e.window.windowID != SDL_GetWindowID(window_)) continue;
    if (input_) input_->Handle(e);
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) {
          UpdateScreen();
          UpdateSwapInterval();  // another display may have another refresh rate
        }
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const SDL_Keycode key = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
          SetFullscreen(!fullscreen_);
          // The setting says what the window does, so a settings page shows it and it is saved.
          Settings::Get().fullscreen = fullscreen_;
          Settings::Changed();
        } else if (key == SDLK_F12) {
          RequestScreenshot(NewScreenshotPath(), [](const ScreenshotResult& result) {
            if (result.status == ScreenshotResult::Status::Written) Log::Info("Done.");
          });
        } else if (key == SDLK_F3 && DebugDraw::Available()) {
          DebugDraw::SetEnabled(!DebugDraw::Enabled());
        }
        break;
      }
      default:
        break;
    }
  }
}

void SdlPlatform::Present() {
  SDL_GL_SwapWindow(window_);
  EndGlWarmup(false);
}

}  // namespace romp
