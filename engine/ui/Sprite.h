#pragma once
// A picture for UI images: a rectangle of a texture, with the borders that stay unstretched when it
// is drawn nine-sliced. Sprites come from the code-drawn set (Sprites), from any texture, or from a
// render target (a skin icon drawn by its own camera).
#include <memory>
#include <string>

#include "engine/core/Types.h"
#include "engine/render/RenderHandles.h"

namespace romp {

class PixelTexture;

struct Sprite {
  std::string name;
  // The picture the rectangle lies in: pixels kept in memory (made into a texture on demand), or,
  // when that is null, a texture of the renderer (none draws plain white).
  std::shared_ptr<const PixelTexture> pixels;
  TextureHandle texture;
  IntSize textureSize;                 // pixels of the whole texture
  int x = 0, y = 0;                    // the rectangle's top-left in the texture, pixels
  int width = 0, height = 0;           // the rectangle's size, pixels
  Vec4 border{0.0f};                   // unstretched edges, pixels: left, top, right, bottom
  float pixelsPerUnit = 1.0f;          // sprite pixels per UI unit (native size and border size)

  // The texture to draw with now.
  TextureHandle Texture() const;
  // Texture coordinates of the rectangle's corners (top-left origin).
  Vec2 UvMin() const;
  Vec2 UvMax() const;
  // The rectangle's size in pixels.
  Vec2 Size() const { return Vec2(float(width), float(height)); }
  bool HasBorder() const { return border != Vec4(0.0f); }

  // The whole of a texture of the renderer.
  static std::shared_ptr<Sprite> FromTexture(TextureHandle texture, IntSize size, std::string name = {});
  // The colour picture of a render target, e.g. a skin icon rendered by a camera with that target.
  static std::shared_ptr<Sprite> FromRenderTarget(RenderTargetHandle target, std::string name = {});
};

}  // namespace romp
