#pragma once
// The renderer of headless runs: draws nothing, but keeps textures and render targets as sizes so
// UI code runs unchanged, and counts what a frame would draw.
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace romp {

class NullRenderer : public Renderer {
 public:
  bool Headless() const override { return true; }
  // Notes whether a camera would draw; the visible mesh renderers and particles of the live scenes are
  // counted when the stats are read.
  void DrawFrame() override;
  // Counts this frame's 2D triangles and forgets the debug lines.
  void EndFrame() override;

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                              TextureFilter filter = TextureFilter::Linear) override;
  bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                     const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  IntSize TextureSize(TextureHandle texture) const override;
  TextureHandle WhiteTexture() override;

  RenderTargetHandle CreateRenderTarget(int width, int height) override;
  void DestroyRenderTarget(RenderTargetHandle target) override;
  TextureHandle TargetTexture(RenderTargetHandle target) const override;
  IntSize TargetSize(RenderTargetHandle target) const override;
  void RenderCamera(const Camera& camera) override;
  bool ReadTargetPixels(RenderTargetHandle target, std::vector<uint8_t>& rgba) override;

  const RenderStats& Stats() const override;
  void SetKeepLastFrame(bool) override {}
  bool SaveLastFrame(const std::string& path) override;

  size_t TextureCount() const { return textures_.size(); }

 private:
  struct Target {
    IntSize size;
    TextureHandle texture;
  };
  std::unordered_map<uint32_t, IntSize> textures_;
  std::unordered_map<uint32_t, Target> targets_;
  uint32_t nextId_ = 1;
  TextureHandle white_;
  mutable RenderStats stats_;
  RenderStats frame_;
  mutable bool counted_ = false;
};

}  // namespace romp
