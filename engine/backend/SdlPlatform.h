#pragma once
// The window platform: an SDL2 window with an OpenGL 3.3 core context and the GL renderer drawing
// into it. Gathers SDL events into the input state (through its input adapter, which it sets as the
// input state's devices while it lives) and handles the window keys: F11 and Alt+Enter
// toggle fullscreen, F12 saves a screenshot, F3 toggles the debug view (development builds).
// Paces frames itself when vsync is not in effect.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderHandles.h"

struct SDL_Thread;
struct SDL_Window;

namespace romp {

class GlRenderer;
class SdlInputAdapter;

struct WindowOptions {
  std::string title = "Romp";
  int width = 1280;  // window size in screen points (used when windowed)
  int height = 720;
  bool fullscreen = false;  // fullscreen at the desktop's size
  bool vsync = true;
  int msaaSamples = 4;
};

class SdlPlatform : public Platform {
 public:
  // Opens the window, its context and renderer. The error is one line for the player saying why and
  // how to run without a window.
  static Result<std::unique_ptr<SdlPlatform>> Open(const WindowOptions& options);
  // A message box for a player who started the game from a desktop menu and sees no terminal. Waits
  // until it is closed; false, at once, when there is no display to show it on.
  static bool ShowError(const std::string& text);
  // Called when the connection to the X display dies under the game (its window destroyed by another
  // program, the server gone). Nothing can be drawn or asked of the display any more: the handler
  // saves what must be kept, without touching SDL, and returns the exit status; the process then ends
  // at once, skipping destructors that would talk to the dead display.
  static void SetDisplayLostHandler(std::function<int()> handler);
  ~SdlPlatform() override;

  bool Headless() const override { return false; }
  void PollEvents() override;
  bool QuitRequested() const override { return quit_; }
  ScreenInfo Screen() const override { return screen_; }
  // Swaps the buffers; with vsync the swap waits for the display's refresh.
  void Present() override;
  double Now() const override;
  bool SwapWaitsForRefresh() const override { return vsyncActive_; }
  bool PacesFrames() const override { return pace_; }

  GlRenderer& Renderer() { return *renderer_; }
  bool Fullscreen() const override { return fullscreen_; }
  void SetFullscreen(bool fullscreen) override;
  // Fullscreen as the settings say, and vsync while the frame-rate cap is the display's rate.
  void ApplySettings(const Settings& settings) override;
  // The last size of the window when it was not fullscreen, in screen points.
  IntSize WindowedSize() const { return windowed_; }
  bool VsyncActive() const { return vsyncActive_; }
  // Off: the frame loop never waits between frames (benchmarks).
  void SetPaceFrames(bool pace) { pace_ = pace; }
  // The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string VideoDriver() const;
  void RequestQuit() { quit_ = true; }

 private:
  SdlPlatform() = default;
  void UpdateScreen();
  // The swap waits for the display only while the player's cap is the display's rate: a cap of its
  // own, or none, is kept by the frame loop (or not at all).
  void UpdateSwapInterval();
  // Routes Xlib's fatal connection errors to the display-lost handler (X11 driver only).
  static void CatchDisplayLoss();
  // Runs the renderer's programs once on a hidden window's context of its own on a worker thread, so
  // that the driver's draw-time compiling is mostly done when the first frame draws (see GlWarmup).
  void StartGlWarmup(int samples);
  // Joins the worker and frees its window and context; with wait false only once it is done.
  void EndGlWarmup(bool wait);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SDL_Window* warmWindow_ = nullptr;
  void* warmContext_ = nullptr;
  SDL_Thread* warmThread_ = nullptr;  // an SDL thread, so that SDL frees what it keeps per thread
  int warmSamples_ = 1;
  std::atomic<bool> warmDone_{false};
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SdlInputAdapter> input_;  // the input state's devices while the window is open
  ScreenInfo screen_;
  IntSize windowed_{1280, 720};
  bool fullscreen_ = false;
  bool vsyncAllowed_ = false;  // the window was opened with vsync allowed
  bool vsyncActive_ = false;
  int swapInterval_ = -1;  // the last one set; -1 before any
  bool pace_ = true;
  bool quit_ = false;
};

}  // namespace romp
