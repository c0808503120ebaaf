#include "game/menu/SkinIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Pose.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/characters/PlayerSkin.h"
#include "game/core/RunnerBone.h"
#include "game/characters/RunnerClips.h"
#include "game/characters/CharacterPrefab.h"
#include "game/art/GameSprites.h"
#include "game/art/SkinCatalogue.h"

namespace romp {
namespace {

// Far from anything a scene shows, so the sitting never appears in its shadows or views.
const Vec3 kStudio(0.0f, -2000.0f, 0.0f);

// Whether a graphic's own rectangle, mapped to the screen, reaches into the area (edges count, so a
// picture squeezed flat by a turning animation still counts as shown: it widens next frame).
bool Reaches(const glm::mat3& toScreen, const UiRect& own, const UiRect& area) {
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec2 c : {own.min, Vec2(own.Max().x, own.min.y), own.Max(), Vec2(own.min.x, own.Max().y)}) {
    const Vec2 p = RectTransform::Apply(toScreen, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 areaMax = area.Max();
  return lo.x <= areaMax.x && lo.y <= areaMax.y && hi.x >= area.min.x && hi.y >= area.min.y;
}

}  // namespace

Pose SkinIcons::PortraitPose() {
  Pose p = RunnerClips::Idle()->Sample(0.6f);
  p.SetRotation(RunnerBone::RightArm, Vec3(-15.0f, 0.0f, 135.0f));
  p.SetRotation(RunnerBone::RightForeArm, Vec3(-35.0f, 0.0f, 0.0f));
  p[RunnerBone::Eyes].scale = Vec3(1.0f);
  return p;
}

void SkinIcons::OnDestroy() {
  Release();
}

void SkinIcons::OnLateUpdate() {
  DrawShown();
}

int SkinIcons::Count() const {
  return static_cast<int>(SkinCatalogue().size());
}

bool SkinIcons::Drawn(int skinIndex) const {
  return skinIndex >= 0 && skinIndex < static_cast<int>(drawn_.size()) &&
         drawn_[static_cast<size_t>(skinIndex)];
}

TextureHandle SkinIcons::IconTexture(int skinIndex) {
  if (skinIndex < 0 || skinIndex >= Count()) return {};
  if (drawn_.empty()) Prepare();
  if (!Drawn(skinIndex)) {
    std::vector<int> undrawn;
    for (int i = 0; i < Count(); ++i) {
      if (!Drawn(i)) undrawn.push_back(i);
    }
    Draw(undrawn);
  }
  return Renderer::Current().TargetTexture(targets_[static_cast<size_t>(skinIndex)]);
}

std::shared_ptr<Sprite> SkinIcons::IconSprite(int skinIndex) {
  if (Renderer::Current().Headless()) return GameSprites::Star();
  if (skinIndex < 0 || skinIndex >= Count()) return nullptr;
  if (drawn_.empty()) Prepare();
  std::shared_ptr<Sprite>& sprite = sprites_[static_cast<size_t>(skinIndex)];
  if (!sprite) {
    // The picture's texture comes with its render target, made once an image is about to draw it.
    sprite = std::make_shared<Sprite>();
    sprite->name = "skin-icon-" + std::to_string(skinIndex);
    sprite->textureSize = {size, size};
    sprite->width = sprite->height = size;
    sprite->texture = Renderer::Current().TargetTexture(targets_[static_cast<size_t>(skinIndex)]);
    spriteIndex_[sprite.get()] = skinIndex;
    if (!Drawn(skinIndex)) ++undrawnSprites_;
  }
  return sprite;
}

void SkinIcons::AssignTo(PlayerSkin& skins) {
  for (size_t i = 0; i < skins.skins.size(); ++i) skins.skins[i].sprite = IconSprite(static_cast<int>(i));
}

void SkinIcons::Release() {
  Renderer& renderer = Renderer::Current();
  for (RenderTargetHandle t : targets_) {
    if (t.Valid()) renderer.DestroyRenderTarget(t);
  }
  targets_.clear();
  drawn_.clear();
  sprites_.clear();
  spriteIndex_.clear();
  undrawnSprites_ = 0;
}

void SkinIcons::Prepare() {
  Release();
  const size_t n = static_cast<size_t>(Count());
  targets_.assign(n, RenderTargetHandle{});
  drawn_.assign(n, false);
  sprites_.assign(n, nullptr);
}

RenderTargetHandle SkinIcons::Target(int skinIndex) {
  RenderTargetHandle& target = targets_[static_cast<size_t>(skinIndex)];
  if (!target.Valid()) {
    Renderer& renderer = Renderer::Current();
    target = renderer.CreateRenderTarget(size, size);
    if (Sprite* sprite = sprites_[static_cast<size_t>(skinIndex)].get()) {
      sprite->texture = renderer.TargetTexture(target);
    }
  }
  return target;
}

void SkinIcons::Render() {
  Prepare();
  std::vector<int> all(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) all[static_cast<size_t>(i)] = i;
  Draw(all);
}

void SkinIcons::DrawShown() {
  if (undrawnSprites_ == 0) return;
  std::vector<int> shown;
  const UiRect screen{Vec2(0.0f), Canvas::ScreenSize()};
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    // Laying out here is what the canvas does again when it draws; the grids have placed their cells.
    for (const Canvas::DrawItem& item : canvas->CollectGraphics()) {
      const auto* image = dynamic_cast<const Image*>(item.graphic);
      if (!image || !image->ActiveSprite()) continue;
      const auto found = spriteIndex_.find(image->ActiveSprite().get());
      if (found == spriteIndex_.end() || Drawn(found->second)) continue;
      // Every image the canvas draws gets its texture before it builds its mesh, shown or not, so
      // no mesh ever holds a texture that is not the sprite's for good.
      Target(found->second);
      if (std::find(shown.begin(), shown.end(), found->second) != shown.end()) continue;
      const UiRect own = image->Rect().Rect();
      if (!Reaches(item.toScreen, own, screen)) continue;
      if (item.clipped && !Reaches(item.toScreen, own, item.clip)) continue;
      shown.push_back(found->second);
    }
  }
  Draw(shown);
}

void SkinIcons::Draw(const std::vector<int>& indices) {
  if (indices.empty()) return;
  Renderer& renderer = Renderer::Current();
  Scene& scene = GetScene();
  SceneObject& studio = scene.CreateObject("SkinIconStudio");
  studio.GetTransform().localPosition = kStudio;
  CharacterOptions options;
  options.name = "Sitter";
  options.skin = -1;
  CharacterParts sitter = BuildCharacter(scene, &studio, kStudio, Euler(0.0f, -turnDegrees, 0.0f), options);
  sitter.body->SetKinematic(true);

  SceneObject& lens = scene.CreateObject("IconCamera", &studio);
  lens.GetTransform().SetPosition(kStudio + Vec3(0.0f, 0.85f, 3.1f));
  lens.GetTransform().LookAt(kStudio + Vec3(0.0f, 0.68f, 0.0f));
  Camera& camera = lens.AddComponent<Camera>();
  camera.fieldOfView = 30.0f;
  camera.clearMode = Camera::ClearMode::SolidColor;
  camera.backgroundColor = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  camera.cullingMask = Layers::Bit(kIconLayer);
  // Drawn only when asked below, not every frame.
  camera.enabled = false;
  studio.SetLayerRecursively(kIconLayer);

  // The portraits keep the renderer's standard settings whatever the showing scene chose (the menu's
  // short shadow range would shade the sitter's head with its own waving arm), so an icon looks the
  // same whenever and wherever it is drawn.
  const RenderSettings sceneSettings = RenderSettings::Get();
  RenderSettings::Get() = RenderSettings{};
  const Pose pose = PortraitPose();
  for (const int index : indices) {
    if (index < 0 || index >= static_cast<int>(sitter.skin->skins.size()) || Drawn(index)) continue;
    Skin& skin = sitter.skin->skins[static_cast<size_t>(index)];
    sitter.skin->SetSkin(&skin);
    if (skin.avatar) skin.avatar->ApplyPose(pose);
    camera.target = Target(index);
    renderer.RenderCamera(camera);
    drawn_[static_cast<size_t>(index)] = true;
    if (sprites_[static_cast<size_t>(index)]) --undrawnSprites_;
  }
  RenderSettings::Get() = sceneSettings;
  studio.SetActive(false);
  scene.Manager().Destroy(&studio);
}

}  // namespace romp
