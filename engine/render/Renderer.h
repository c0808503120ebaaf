#pragma once
// The renderer of the run behind one small interface: the OpenGL one in a window, the null one
// headless. Game and UI code use it only for textures and render targets; drawing follows from the
// scene's components and the Renderer2D batch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderHandles.h"
#include "engine/render/RenderStats.h"

namespace romp {

class FrameLoop;
class Camera;

enum class TextureFilter {
  Linear,   // smooth when scaled (photos, render targets, text)
  Nearest,  // crisp pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The renderer of the run; a process-wide null renderer when none was installed (tests).
  static Renderer& Current();
  static void SetCurrent(Renderer* renderer);

  virtual bool Headless() const = 0;

  // Adds the frame hooks: DrawFrame as a draw hook (3D), EndFrame at the end of the frame (2D,
  // screenshots). The renderer must outlive the loop.
  void Install(FrameLoop& loop);
  // Draws every active camera with a target into it, then the main camera to the screen, then the
  // debug lines.
  virtual void DrawFrame() = 0;
  // Draws this frame's Renderer2D batch over the 3D view and writes the screenshots asked for.
  virtual void EndFrame() = 0;

  // Textures from RGBA8 pixels, rows from the top, width x height x 4 bytes (null: transparent black).
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                                      TextureFilter filter = TextureFilter::Linear) = 0;
  // Replaces the rectangle at (x, y) (pixels from the top-left) with width x height x 4 bytes.
  virtual bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                             const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  // (0, 0) for a texture that does not exist.
  virtual IntSize TextureSize(TextureHandle texture) const = 0;
  // A 1x1 opaque white texture for untextured 2D shapes; lives as long as the renderer.
  virtual TextureHandle WhiteTexture() = 0;

  // An off-screen picture a camera can draw into; its colour texture can be drawn as a 2D sprite.
  virtual RenderTargetHandle CreateRenderTarget(int width, int height) = 0;
  virtual void DestroyRenderTarget(RenderTargetHandle target) = 0;
  virtual TextureHandle TargetTexture(RenderTargetHandle target) const = 0;
  virtual IntSize TargetSize(RenderTargetHandle target) const = 0;
  // Draws the live scenes as the camera sees them into its target at once (a skin icon, say).
  virtual void RenderCamera(const Camera& camera) = 0;
  // The target's picture as RGBA8, rows from the top, alpha as drawn; false (and rgba emptied) when
  // nothing is drawn (headless) or the target does not exist.
  virtual bool ReadTargetPixels(RenderTargetHandle target, std::vector<uint8_t>& rgba) = 0;

  // Counts of the last finished frame.
  virtual const RenderStats& Stats() const = 0;

  // Keeps a copy of each finished frame so SaveLastFrame can write it after the loop has ended.
  virtual void SetKeepLastFrame(bool keep) = 0;
  // Writes the last finished frame as a PNG (8-bit RGBA, full drawable size); false when impossible.
  virtual bool SaveLastFrame(const std::string& path) = 0;
};

}  // namespace romp
