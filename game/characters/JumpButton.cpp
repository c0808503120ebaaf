/*
 * Raises the controller's jump request at the moment of the press and shows the press by darkening
 * and shrinking the face. Release restores only the look; it does not withdraw the request. Build
 * stacks shadow, face, ring and icon under one root object that carries the button.
 */
#include "game/characters/JumpButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/MobileController.h"

namespace romp {

void JumpButton::OnPointerDown(const PointerEvent&) {
  // Looked up on each press, so a button built without a controller uses whichever instance is
  // current.
  MobileController* c = controller ? controller.Get() : MobileController::Instance.Get();
  if (c) c->PressJump();
  pressed = true;
  if (face) {
    face->color = kPressedFace;
    face->GetTransform().localScale = Vec3(0.92f, 0.92f, 1.0f);
  }
}

void JumpButton::OnPointerUp(const PointerEvent&) {
  pressed = false;
  if (face) {
    face->color = kFace;
    face->GetTransform().localScale = Vec3(1.0f);
  }
}

JumpButton& JumpButton::Build(SceneObject& parent, Vec2 anchor, Vec2 position, float diameter,
                              MobileController* controller, const std::string& name) {
  const Sprites& sprites = Sprites::Get();
  RectTransform& root = UiBuilder::CreateElement(parent, name, anchor, position, Vec2(diameter));
  SceneObject& o = root.Owner();
  const Vec2 centre(0.5f);
  // A soft shadow a little below, so the button stands off whatever is behind it.
  Image& shadow = UiBuilder::CreateImage(o, "Shadow", sprites.Circle(), Color(0.05f, 0.05f, 0.2f, 0.35f),
                                         centre, Vec2(0.0f, 0.06f * diameter), Vec2(1.04f * diameter));
  shadow.raycastTarget = false;
  // The one image here whose raycastTarget is not switched off, so presses land on it. Ring and
  // icon are its children and shrink with it, while the shadow, a child of the root, keeps its
  // size.
  Image& disc =
      UiBuilder::CreateImage(o, "Face", sprites.Circle(), kFace, centre, Vec2(0.0f), Vec2(diameter));
  Image& ring = UiBuilder::CreateImage(disc.Owner(), "Ring", sprites.Find("ring"), Color::White, centre,
                                       Vec2(0.0f), Vec2(0.9f * diameter));
  ring.raycastTarget = false;
  Image& icon = UiBuilder::CreateImage(disc.Owner(), "Icon", sprites.Find("arrow-up"), Color::White, centre,
                                       Vec2(0.0f, -0.02f * diameter), Vec2(0.5f * diameter));
  icon.raycastTarget = false;
  JumpButton& button = o.AddComponent<JumpButton>();
  button.controller = controller;
  button.face = &disc;
  return button;
}

}  // namespace romp
