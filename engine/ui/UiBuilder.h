#pragma once
// Short ways to make the usual UI elements in scene builders. Each new object goes under parent on
// the parent's layer, with a RectTransform anchored and pivoted at the same fraction `anchor` of the
// parent (so (1, 0) puts the element's top-right corner position UI units from the parent's
// top-right corner), of the given size in UI units.
//
//   Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
//   Button& play = UiBuilder::CreateButton(canvas.Owner(), "Play", "PLAY", Color::FromHex(0x4CD964FF),
//                                          Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), Vec2(420.0f, 140.0f));
//   play.onClick.AddListener([] { ... });
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/ui/Text.h"

namespace romp {

class Scene;
class SceneObject;
class Canvas;
class RectTransform;
class Image;
class Button;
class InputField;
class OnScreenJoystick;
struct Sprite;

class UiBuilder {
 public:
  // A root canvas object on the UI layer (reference 1920 x 1080, match 0.5).
  static Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
  static RectTransform& CreateElement(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                      Vec2 size);
  // An element filling its parent, each edge inset by inset UI units.
  static RectTransform& CreateStretched(SceneObject& parent, const std::string& name, float inset = 0.0f);
  // An image of the sprite (plain colour when null), nine-sliced when the sprite has borders.
  static Image& CreateImage(SceneObject& parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                            Color color, Vec2 anchor, Vec2 position, Vec2 size);
  // A rounded panel of the code-drawn set with a soft shadow under it (none when shadow is off).
  static Image& CreatePanel(SceneObject& parent, const std::string& name, Color color, Vec2 anchor, Vec2 position,
                            Vec2 size, bool shadow = true);
  static Text& CreateText(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                          Color color, Vec2 anchor, Vec2 position, Vec2 size,
                          Text::Alignment alignment = Text::Alignment::MiddleCenter);
  // A rounded button with a darker lip, its label the child "Label" (white bold text).
  static Button& CreateButton(SceneObject& parent, const std::string& name, const std::string& label, Color color,
                              Vec2 anchor, Vec2 position, Vec2 size, float fontSize = 44.0f);
  // A white rounded field with the children "Text" (the text, markup off), "Placeholder" and,
  // under "Text", "Caret".
  static InputField& CreateInputField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                                      Vec2 anchor, Vec2 position, Vec2 size, float fontSize = 40.0f);
  // A joystick pad of the given diameter (UI units) with its child "Handle", all on the layer "Joystick".
  static OnScreenJoystick& CreateJoystick(SceneObject& parent, const std::string& name, Vec2 anchor,
                                          Vec2 position, float diameter);
};

}  // namespace romp
