#pragma once
// A renderer for tests of the skin icons: draws nothing, yet is not headless, so the icons are made as
// in a window; it notes how often each render target's picture was drawn, and can tell which UI
// images show a target's texture (or a skin icon with none yet) on screen before its picture was
// ever drawn (a blank cell), and
// whether the pictures were drawn with the renderer's standard settings.
#include <algorithm>
#include <map>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace romp::test {

class PortraitRenderer : public NullRenderer {
 public:
  PortraitRenderer() { Renderer::SetCurrent(this); }
  ~PortraitRenderer() override { Renderer::SetCurrent(nullptr); }
  PortraitRenderer(const PortraitRenderer&) = delete;
  PortraitRenderer& operator=(const PortraitRenderer&) = delete;

  bool Headless() const override { return false; }
  RenderTargetHandle CreateRenderTarget(int width, int height) override {
    const RenderTargetHandle t = NullRenderer::CreateRenderTarget(width, height);
    targetTextures_.insert(TargetTexture(t).id);
    return t;
  }
  void RenderCamera(const Camera& camera) override {
    NullRenderer::RenderCamera(camera);
    if (!camera.target.Valid()) return;
    ++drawn_[TargetTexture(camera.target).id];
    if (RenderSettings::Get().shadowDistance != RenderSettings{}.shadowDistance) ++unlikeStandard_;
  }
  // Pictures drawn with a shadow range other than the renderer's standard one (a scene's own).
  int DrawnUnlikeStandard() const { return unlikeStandard_; }

  // Pictures drawn into render targets so far, each drawing counted.
  int Drawings() const {
    int n = 0;
    for (const auto& [texture, times] : drawn_) n += times;
    return n;
  }
  // The most times one target was drawn.
  int MostDrawingsOfOne() const {
    int most = 0;
    for (const auto& [texture, times] : drawn_) most = std::max(most, times);
    return most;
  }
  // Render targets made so far.
  int TargetsMade() const { return static_cast<int>(targetTextures_.size()); }
  bool Drawn(TextureHandle texture) const { return drawn_.count(texture.id) > 0; }

  // Images of the live canvases that show a render target's texture with some of it on screen (inside
  // every mask above them) while that target has never been drawn.
  int BlankCellsShown() const {
    int blank = 0;
    const Vec2 screen = Canvas::ScreenSize();
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
      for (const Canvas::DrawItem& item : canvas->CollectGraphics()) {
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        if (!image || !image->ActiveSprite()) continue;
        const Sprite& sprite = *image->ActiveSprite();
        const TextureHandle texture = sprite.Texture();
        // A skin icon without a texture yet would draw as a plain white square.
        const bool icon = sprite.name.rfind("skin-icon-", 0) == 0;
        if (!(icon || targetTextures_.count(texture.id)) || Drawn(texture)) continue;
        const UiRect own = image->Rect().Rect();
        const Vec2 a = RectTransform::Apply(item.toScreen, own.min),
                   b = RectTransform::Apply(item.toScreen, own.Max());
        Vec2 lo = glm::max(glm::min(a, b), Vec2(0.0f)), hi = glm::min(glm::max(a, b), screen);
        if (item.clipped) {
          lo = glm::max(lo, item.clip.min);
          hi = glm::min(hi, item.clip.Max());
        }
        if (hi.x > lo.x && hi.y > lo.y) ++blank;
      }
    }
    return blank;
  }

 private:
  std::set<uint32_t> targetTextures_;
  std::map<uint32_t, int> drawn_;
  int unlikeStandard_ = 0;
};

}  // namespace romp::test
