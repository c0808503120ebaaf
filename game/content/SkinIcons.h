#pragma once
// The menu icons of every catalogue skin: a character wearing each skin is drawn once, by a camera of
// its own, into a render target whose texture the UI shows. The pictures are made when the behaviour is
// created (or when an icon is first asked for) and freed with it. Headless, the targets exist but stay
// blank.
//
//   SkinIcons& icons = menuObject.AddComponent<SkinIcons>();
//   TextureHandle t = icons.IconTexture(playerSkin.IndexOf(&skin));
#include <memory>
#include <vector>

#include "engine/animation/Pose.h"
#include "engine/render/RenderHandles.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class PlayerSkin;
struct Sprite;

class SkinIcons : public Behaviour {
 public:
  // The layer the portrait sitting uses; no other camera should draw it.
  static constexpr int kIconLayer = 31;
  // The sitter's pose: standing at ease and waving hello with the right hand.
  static Pose PortraitPose();

  int size = 256;             // pixels per side of each square icon
  float turnDegrees = 20.0f;  // how far the character turns away from facing the camera

  // The icon of the catalogue skin at that index; none for an index out of range.
  TextureHandle IconTexture(int skinIndex);
  // The icon as a UI sprite: the portrait, or in a headless run (where nothing is drawn) the
  // code-drawn star, so menus still have something to lay out.
  std::shared_ptr<Sprite> IconSprite(int skinIndex);
  // Gives every skin of the switcher its icon sprite (skins are in catalogue order).
  void AssignTo(PlayerSkin& skins);
  // One icon per catalogue skin, once made.
  int Count() const { return static_cast<int>(targets_.size()); }
  // Draws every icon now, replacing earlier ones (after a skin's look changed, say).
  void Render();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Release();

  std::vector<RenderTargetHandle> targets_;
};

}  // namespace romp
