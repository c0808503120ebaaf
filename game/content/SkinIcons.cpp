/*
 * Stages a temporary photo studio in the running scene: one character and one camera under a
 * common parent, drawn once per skin into separate render targets. The list of targets doubles as
 * the "already made" flag, so creation and the icon getters render only while it is empty. A
 * target's position in the list is its skin's index. Rendering again releases the old targets
 * first, and destroying the behaviour releases them too.
 */
#include "game/content/SkinIcons.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/ui/Sprite.h"
#include "game/characters/PlayerSkin.h"

#include "engine/animation/Pose.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerBone.h"
#include "game/characters/RunnerClips.h"
#include "game/content/CharacterPrefab.h"
#include "game/content/GameSprites.h"

namespace romp {
namespace {

// Far from anything a scene shows, so the sitting never appears in its shadows or views.
const Vec3 kStudio(0.0f, -2000.0f, 0.0f);

// Standing at ease and waving hello with the right hand.
Pose PortraitPose() {
  Pose p = RunnerClips::Idle()->Sample(0.6f);
  p.SetRotation(RunnerBone::RightArm, Vec3(-15.0f, 0.0f, 135.0f));
  p.SetRotation(RunnerBone::RightForeArm, Vec3(-35.0f, 0.0f, 0.0f));
  // Overrides whatever eye scale the clip has at 0.6 s, so the eyes are drawn at full size.
  p[RunnerBone::Eyes].scale = Vec3(1.0f);
  return p;
}

}  // namespace

void SkinIcons::OnCreate() {
  if (targets_.empty()) Render();
}

void SkinIcons::OnDestroy() {
  Release();
}

TextureHandle SkinIcons::IconTexture(int skinIndex) {
  // This must come before the range check, since Count() is zero until the icons are made.
  if (targets_.empty()) Render();
  if (skinIndex < 0 || skinIndex >= Count()) return {};
  return Renderer::Current().TargetTexture(targets_[static_cast<size_t>(skinIndex)]);
}

std::shared_ptr<Sprite> SkinIcons::IconSprite(int skinIndex) {
  // Returns before the index is checked, so even an index out of range gets the star here.
  if (CurrentPlatform() && CurrentPlatform()->Headless()) return GameSprites::Star();
  if (targets_.empty()) Render();
  if (skinIndex < 0 || skinIndex >= Count()) return nullptr;
  return Sprite::FromRenderTarget(targets_[static_cast<size_t>(skinIndex)],
                                  "skin-icon-" + std::to_string(skinIndex));
}

void SkinIcons::AssignTo(PlayerSkin& skins) {
  for (size_t i = 0; i < skins.skins.size(); ++i) skins.skins[i].sprite = IconSprite(static_cast<int>(i));
}

void SkinIcons::Release() {
  Renderer& renderer = Renderer::Current();
  for (RenderTargetHandle t : targets_) renderer.DestroyRenderTarget(t);
  targets_.clear();
}

void SkinIcons::Render() {
  Release();
  Renderer& renderer = Renderer::Current();
  Scene& scene = GetScene();
  SceneObject& studio = scene.CreateObject("SkinIconStudio");
  studio.GetTransform().localPosition = kStudio;
  CharacterOptions options;
  options.name = "Sitter";
  options.skin = -1;
  CharacterParts sitter = BuildCharacter(scene, &studio, kStudio, Euler(0.0f, -turnDegrees, 0.0f), options);
  // A kinematic body is not moved by gravity, so the sitter stays in frame.
  sitter.body->SetKinematic(true);

  SceneObject& lens = scene.CreateObject("IconCamera", &studio);
  lens.GetTransform().SetPosition(kStudio + Vec3(0.0f, 0.85f, 3.1f));
  lens.GetTransform().LookAt(kStudio + Vec3(0.0f, 0.68f, 0.0f));
  Camera& camera = lens.AddComponent<Camera>();
  // About 3.1 units away, 30 degrees spans roughly 2 * 3.1 * tan(15) = 1.66 units.
  camera.fieldOfView = 30.0f;
  camera.clearMode = Camera::ClearMode::SolidColor;
  camera.backgroundColor = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  camera.cullingMask = Layers::Bit(kIconLayer);
  // Drawn only when asked below, not every frame.
  camera.enabled = false;
  // Comes after the sitter and camera are attached, so that both are under the studio when the
  // layer is passed down.
  studio.SetLayerRecursively(kIconLayer);

  const Pose pose = PortraitPose();
  for (Skin& skin : sitter.skin->skins) {
    sitter.skin->SetSkin(&skin);
    // The pose goes on after the switch because each skin brings its own avatar.
    if (skin.avatar) skin.avatar->ApplyPose(pose);
    const RenderTargetHandle target = renderer.CreateRenderTarget(size, size);
    targets_.push_back(target);
    camera.target = target;
    renderer.RenderCamera(camera);
  }
  studio.SetActive(false);
  scene.Manager().Destroy(&studio);
}

}  // namespace romp
