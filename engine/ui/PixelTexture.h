#pragma once
// RGBA8 pixels kept in memory and turned into a texture of whichever renderer is current when the
// texture is first asked for (again after the renderer changes), so fonts and sprites made at start
// work headless, in tests and in the window alike.
#include <cstdint>
#include <vector>

#include "engine/render/RenderHandles.h"
#include "engine/render/Renderer.h"

namespace romp {

class PixelTexture {
 public:
  PixelTexture() = default;
  PixelTexture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter = TextureFilter::Linear);

  int Width() const { return width_; }
  int Height() const { return height_; }
  IntSize Size() const { return {width_, height_}; }
  // Rows from the top, width x height x 4 bytes.
  const std::vector<uint8_t>& Pixels() const { return rgba_; }
  // The texture on the current renderer, made on first use; none for an empty picture.
  TextureHandle Handle() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
  TextureFilter filter_ = TextureFilter::Linear;
  mutable TextureHandle handle_;
  mutable const Renderer* owner_ = nullptr;
};

}  // namespace romp
