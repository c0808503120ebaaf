#pragma once
// The menu icons of every catalogue skin: a character wearing each skin is drawn by a camera of its
// own into a render target whose texture the UI shows. Drawing them all takes longer than the rest of
// the menu's start, so a picture is drawn only when it is first needed: late in the first frame in
// which a shown UI image puts it on the screen (the tiles of the skin grid as they scroll into view,
// the store's turning preview), or when its texture is asked for. A picture's render target is made
// just before a canvas first draws an image of it (on screen or clipped), so a sprite's texture is set
// once before any mesh uses it. A run that draws nothing (the null renderer) gets the code-drawn star
// for every sprite and pays for no portraits at all.
//
//   SkinIcons& icons = menuObject.AddComponent<SkinIcons>();
//   icons.AssignTo(playerSkin);
//   TextureHandle t = icons.IconTexture(playerSkin.IndexOf(&skin));
#include <memory>
#include <unordered_map>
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

  // The icon of the catalogue skin at that index, with every icon not drawn yet drawn now in the same
  // sitting (whoever asks for textures, not sprites, shows them all); none for an index out of range.
  TextureHandle IconTexture(int skinIndex);
  // The icon as a UI sprite, its picture drawn when it is first shown; in a run that draws nothing
  // the code-drawn star, so menus still have something to lay out.
  std::shared_ptr<Sprite> IconSprite(int skinIndex);
  // Gives every skin of the switcher its icon sprite (skins are in catalogue order).
  void AssignTo(PlayerSkin& skins);
  // One icon per catalogue skin.
  int Count() const;
  // Whether the picture of that icon has been drawn.
  bool Drawn(int skinIndex) const;
  // Draws every icon now, replacing earlier ones (after a skin's look changed, say).
  void Render();
  // Draws the pictures that the shown images of the live canvases put on the screen this frame and
  // that are not drawn yet; the frame's late update calls it, after layouts and scrolling moved.
  void DrawShown();

  // Last of the late updates: the grids, the scroll views and the pages have settled for the frame.
  int ExecutionOrder() const override { return 2000; }
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  // Sizes the lists for one icon per skin (and frees any earlier icons); nothing is made or drawn.
  void Prepare();
  // The icon's render target, made on first use (the sprite then gets its texture).
  RenderTargetHandle Target(int skinIndex);
  void Release();
  // Sits the character once and draws the listed icons.
  void Draw(const std::vector<int>& indices);

  std::vector<RenderTargetHandle> targets_;
  std::vector<bool> drawn_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<const Sprite*, int> spriteIndex_;
  int undrawnSprites_ = 0;  // sprites handed out whose pictures are not drawn: the late update's work
};

}  // namespace romp
