#pragma once
// Handles of renderer resources. 0 means none; a handle stays valid until it is destroyed.
#include <cstdint>

namespace romp {

struct TextureHandle {
  uint32_t id = 0;
  bool Valid() const { return id != 0; }
  friend bool operator==(TextureHandle a, TextureHandle b) { return a.id == b.id; }
  friend bool operator!=(TextureHandle a, TextureHandle b) { return a.id != b.id; }
};

struct RenderTargetHandle {
  uint32_t id = 0;
  bool Valid() const { return id != 0; }
  friend bool operator==(RenderTargetHandle a, RenderTargetHandle b) { return a.id == b.id; }
  friend bool operator!=(RenderTargetHandle a, RenderTargetHandle b) { return a.id != b.id; }
};

struct IntSize {
  int width = 0;  // pixels
  int height = 0;
};

}  // namespace romp
