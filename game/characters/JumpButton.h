#pragma once
// The on-screen jump button: a press, not a click, raises the jump request, so a jump never waits
// for the finger to lift. Build() makes the game's round one: a saturated disc with a white ring and
// a white up arrow, over a soft shadow, that sinks a little while pressed.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "game/characters/MobileController.h"

namespace romp {

class SceneObject;

class JumpButton : public Behaviour, public PointerHandler {
 public:
  static constexpr Color kFace = Color::FromHex(0x2A4FE0FF);         // deep blue, clear on pastel floors
  static constexpr Color kPressedFace = Color::FromHex(0x1B34A0FF);  // darker while held

  Ref<MobileController> controller;  // the scene's controller when empty
  Ref<Image> face;                   // tinted and sunk while pressed; none to leave the look alone

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  bool Pressed() const { return pressed; }

  // The round button, diameter UI units across, placed like any element (anchor and pivot at anchor,
  // position from it), on parent (a canvas or a panel). Children "Shadow", "Face", "Ring", "Icon".
  static JumpButton& Build(SceneObject& parent, Vec2 anchor, Vec2 position, float diameter,
                           MobileController* controller = nullptr, const std::string& name = "JumpButton");

 private:
  bool pressed = false;
};

}  // namespace romp
