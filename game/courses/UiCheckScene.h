#pragma once
// UiCheck: the UI toolkit on show over a small 3D stage, the way the menu will look: rounded panels,
// texts in English and Spanish with colour markup, the currency and trophy icons, an input field,
// a button that reports its click, a disabled button, a jump button and the on-screen joystick.
// Tests rely on these objects of the canvas "Canvas":
//   "Canvas/TapButton"      the button; each click sets the status
//   "Canvas/Status"         the status panel: light lavender, turning kClickedColor once clicked
//   "Canvas/Status/Label"   its text: "Not clicked yet", then "Clicked!"
//   "Canvas/NameField"      the input field
//   "Canvas/Joystick"       the joystick pad (layer "Joystick")
#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace romp {

// The status panel's colour after a click: a green no other part of the scene uses.
inline constexpr Color kUiCheckClickedColor{0.18f, 0.8f, 0.44f, 1.0f};

void BuildUiCheck(Scene& scene);

}  // namespace romp
