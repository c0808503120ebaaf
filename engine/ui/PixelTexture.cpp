#include "engine/ui/PixelTexture.h"

namespace romp {

PixelTexture::PixelTexture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter)
    : width_(width), height_(height), rgba_(std::move(rgba)), filter_(filter) {}

TextureHandle PixelTexture::Handle() const {
  if (width_ <= 0 || height_ <= 0) return {};
  Renderer& current = Renderer::Current();
  // A texture belongs to the renderer that made it; the old one is gone with its renderer.
  if (owner_ != &current || !handle_.Valid()) {
    handle_ = current.CreateTexture(width_, height_, rgba_.data(), filter_);
    owner_ = &current;
  }
  return handle_;
}

}  // namespace romp
