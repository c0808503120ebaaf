/*
 * Resolves which texture a sprite draws from and converts its pixel rectangle to texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/ui/PixelTexture.h"

namespace romp {

TextureHandle Sprite::Texture() const {
  return pixels ? pixels->Handle() : texture;
}

Vec2 Sprite::UvMin() const {
  // Without a known texture size, UvMin and UvMax span the whole texture.
  if (textureSize.width <= 0 || textureSize.height <= 0) return Vec2(0.0f);
  return Vec2(float(x) / float(textureSize.width), float(y) / float(textureSize.height));
}

Vec2 Sprite::UvMax() const {
  if (textureSize.width <= 0 || textureSize.height <= 0) return Vec2(1.0f);
  // In a texture 256 wide, x 64 and width 32 run from 0.25 to 0.375.
  return Vec2(float(x + width) / float(textureSize.width), float(y + height) / float(textureSize.height));
}

std::shared_ptr<Sprite> Sprite::FromTexture(TextureHandle texture, IntSize size, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = texture;
  s->textureSize = size;
  s->width = size.width;
  s->height = size.height;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromRenderTarget(RenderTargetHandle target, std::string name) {
  Renderer& r = Renderer::Current();
  // The size is read once here; the sprite does not follow later changes of the target.
  return FromTexture(r.TargetTexture(target), r.TargetSize(target), std::move(name));
}

}  // namespace romp
