#pragma once
// The 2D layer drawn over the 3D view (the UI): triangles in screen pixels with texture coordinates
// and a colour, grouped into batches by texture and clip rectangle. Everything submitted during a
// frame is drawn at the end of that frame, after the 3D scene, in submission order, blended by alpha.
// Pixels have their origin at the TOP-LEFT of the drawable area, y downwards (as Camera's screen
// points). Texture coordinates (0, 0) are the top-left of a texture, both for textures made from
// pixels and for render-target textures. Headless, nothing is drawn but the batches are still
// recorded, so tests can count what a frame would draw.
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/PackedColor.h"
#include "engine/render/RenderHandles.h"

namespace romp {

struct Vertex2D {
  Vec2 position{0.0f};           // pixels, top-left origin
  Vec2 uv{0.0f};                 // texture coordinates, top-left origin
  uint32_t color = 0xFFFFFFFFu;  // PackColor(rgba): multiplies the texture
};

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct Batch2D {
  TextureHandle texture;  // none draws with the white texture
  bool clipped = false;   // drawing is limited to clip
  ClipRect clip;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // a multiple of 3
};

class Renderer2D {
 public:
  static Renderer2D& Get();

  // Adds triangles (every three vertices make one; a remainder is ignored). A texture that is not
  // valid means the white texture.
  void Submit(TextureHandle texture, const Vertex2D* vertices, size_t count);
  void Submit(TextureHandle texture, const std::vector<Vertex2D>& vertices) {
    Submit(texture, vertices.data(), vertices.size());
  }
  // An axis-aligned rectangle from min to max (pixels), uvMin at min and uvMax at max.
  void SubmitQuad(TextureHandle texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color);
  // Limits what is submitted from now on in this frame to the rectangle, until ClearClip.
  void SetClip(const ClipRect& rect);
  void ClearClip();

  // This frame's submissions (empty once a new frame has begun and nothing was submitted yet).
  const std::vector<Vertex2D>& Vertices() const;
  const std::vector<Batch2D>& Batches() const;
  size_t TriangleCount() const;
  size_t TriangleCount(TextureHandle texture) const;
  // Forgets this frame's submissions.
  void Clear();

 private:
  void SyncFrame();
  bool Stale() const;

  std::vector<Vertex2D> vertices_;
  std::vector<Batch2D> batches_;
  bool clipped_ = false;
  ClipRect clip_;
  int64_t frame_ = -1;
};

}  // namespace romp
