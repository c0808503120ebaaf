/*
 * Stands in for a drawing renderer by keeping only the sizes of textures and targets and the
 * counts of a frame. DrawFrame starts frame_ afresh, RenderCamera adds to it, and EndFrame
 * completes it and publishes it as stats_. The scene counts are filled in later, on the first
 * Stats call after that.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/SceneManager.h"

namespace romp {

// The reset drops whatever RenderCamera counted since the last EndFrame, so extra cameras count
// when rendered between DrawFrame and EndFrame.
void NullRenderer::DrawFrame() {
  frame_ = {};
  SceneManager* m = SceneManager::Current();
  if (!m || !Camera::Main()) return;
  frame_.cameras = 1;
}

const RenderStats& NullRenderer::Stats() const {
  // Counted when asked rather than every frame: a walk over every renderer of the course, which only
  // tests and benchmarks read.
  SceneManager* m = SceneManager::Current();
  // Without a camera nothing would be drawn, so the scene counts stay as they are.
  if (counted_ || stats_.cameras == 0 || !m) return stats_;
  // Set before the walk so that further reads until the next EndFrame don't add the same instances
  // again. The counts show the scenes as they are at the first read.
  counted_ = true;
  m->ForEachLiveScene([this](Scene& s) {
    const RenderWorld* w = s.FindSystem<RenderWorld>();
    if (!w) return;
    for (const MeshRenderer* r : w->ActiveMeshRenderers()) stats_.meshInstances += r->IsVisible() ? 1 : 0;
    for (const ParticleEmitter* e : w->Emitters()) {
      if (e->IsActive()) stats_.particles += static_cast<int>(e->Particles().size());
    }
  });
  return stats_;
}

// The 2D and debug counts must be taken before the lines are cleared. Replacing stats_ also wipes
// the lazily added scene counts, so counted_ is reset with it.
void NullRenderer::EndFrame() {
  frame_.triangles2D = static_cast<int>(Renderer2D::Get().TriangleCount());
  frame_.batches2D = static_cast<int>(Renderer2D::Get().Batches().size());
  frame_.debugLines = static_cast<int>(DebugDraw::Lines().size());
  DebugDraw::Clear();
  stats_ = frame_;
  counted_ = false;
}

TextureHandle NullRenderer::CreateTexture(int width, int height, const uint8_t*, TextureFilter) {
  if (width <= 0 || height <= 0) return {};
  // Textures and render targets draw their ids from one counter, which starts at 1.
  const TextureHandle t{nextId_++};
  textures_[t.id] = {width, height};
  return t;
}

bool NullRenderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                 const uint8_t* rgba) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end() || !rgba) return false;
  // No pixels are kept; only the rectangle is checked. On a texture 4 wide, x = 2 with width 3
  // reaches 5 and is refused.
  return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= it->second.width &&
         y + height <= it->second.height;
}

void NullRenderer::DestroyTexture(TextureHandle texture) {
  // The white texture is shared by all who ask for it, so a request to destroy it is ignored.
  if (texture == white_) return;
  textures_.erase(texture.id);
}

IntSize NullRenderer::TextureSize(TextureHandle texture) const {
  auto it = textures_.find(texture.id);
  return it == textures_.end() ? IntSize{} : it->second;
}

TextureHandle NullRenderer::WhiteTexture() {
  if (!white_.Valid()) white_ = CreateTexture(1, 1, nullptr, TextureFilter::Nearest);
  return white_;
}

RenderTargetHandle NullRenderer::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const RenderTargetHandle t{nextId_++};
  // Each target owns a texture of its own size, which goes when the target is destroyed.
  targets_[t.id] = {{width, height}, CreateTexture(width, height, nullptr, TextureFilter::Linear)};
  return t;
}

void NullRenderer::DestroyRenderTarget(RenderTargetHandle target) {
  auto it = targets_.find(target.id);
  if (it == targets_.end()) return;
  textures_.erase(it->second.texture.id);
  targets_.erase(it);
}

TextureHandle NullRenderer::TargetTexture(RenderTargetHandle target) const {
  auto it = targets_.find(target.id);
  return it == targets_.end() ? TextureHandle{} : it->second.texture;
}

IntSize NullRenderer::TargetSize(RenderTargetHandle target) const {
  auto it = targets_.find(target.id);
  return it == targets_.end() ? IntSize{} : it->second.size;
}

void NullRenderer::RenderCamera(const Camera&) {
  frame_.cameras += 1;
}

// The buffer is emptied even though the read fails, so no old pixels are left in it.
bool NullRenderer::ReadTargetPixels(RenderTargetHandle, std::vector<uint8_t>& rgba) {
  rgba.clear();
  return false;
}

bool NullRenderer::SaveLastFrame(const std::string&) {
  Log::Once(LogLevel::Warning, "screenshot-headless", "no screenshot: nothing is drawn in a headless run");
  return false;
}

}  // namespace romp
