/*
 * Assembles UI elements from scene objects and components, and returns a reference to the main
 * component so the caller can adjust it further. CreateElement is the base of all but the canvas:
 * it makes the child object and its rectangle, then the image and text helpers add a graphic, and
 * the panel, button, field and joystick helpers combine those. Composite controls put the control
 * component on the background image's object and hang labels, caret or handle below it as
 * children.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SoftShadow.h"
#include "engine/ui/Sprites.h"

namespace romp {

Canvas& UiBuilder::CreateCanvas(Scene& scene, const std::string& name, int sortOrder) {
  SceneObject& o = scene.CreateObject(name);
  o.SetLayer(Layers::UI);
  Canvas& c = o.AddComponent<Canvas>();
  c.sortOrder = sortOrder;
  return c;
}

RectTransform& UiBuilder::CreateElement(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                        Vec2 size) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent);
  o.SetLayer(parent.Layer());
  RectTransform& r = o.AddComponent<RectTransform>();
  r.SetAnchor(anchor);
  // With the pivot on the anchor, a position of zero puts the element flush against that corner,
  // edge or centre of the parent, whatever its size.
  r.pivot = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

RectTransform& UiBuilder::CreateStretched(SceneObject& parent, const std::string& name, float inset) {
  // The element starts centred with no size, and Stretch then makes it fill the parent.
  RectTransform& r = CreateElement(parent, name, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  r.Stretch(inset);
  return r;
}

Image& UiBuilder::CreateImage(SceneObject& parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                              Color color, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& r = CreateElement(parent, name, anchor, position, size);
  // Asked before the sprite is moved into the image, because the pointer is empty after a move.
  const bool sliced = sprite && sprite->HasBorder();
  Image& image = r.Owner().AddComponent<Image>(std::move(sprite), color);
  if (sliced) image.type = Image::Type::Sliced;
  return image;
}

Image& UiBuilder::CreatePanel(SceneObject& parent, const std::string& name, Color color, Vec2 anchor, Vec2 position,
                              Vec2 size, bool shadow) {
  Image& image = CreateImage(parent, name, Sprites::Get().Panel(), color, anchor, position, size);
  if (shadow) image.Owner().AddComponent<SoftShadow>();
  return image;
}

Text& UiBuilder::CreateText(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                            Color color, Vec2 anchor, Vec2 position, Vec2 size, Text::Alignment alignment) {
  RectTransform& r = CreateElement(parent, name, anchor, position, size);
  Text& t = r.Owner().AddComponent<Text>(text, fontSize, color);
  t.alignment = alignment;
  t.raycastTarget = false;  // labels let presses through to their controls
  return t;
}

Button& UiBuilder::CreateButton(SceneObject& parent, const std::string& name, const std::string& label, Color color,
                                Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
  Image& image = CreateImage(parent, name, Sprites::Get().ButtonPanel(), color, anchor, position, size);
  SoftShadow& shadow = image.Owner().AddComponent<SoftShadow>();
  shadow.offset = Vec2(0.0f, 8.0f);
  shadow.spread = 8.0f;
  // The button shares the object with its background image, which it takes as its target graphic;
  // the label is a separate child.
  Button& button = image.Owner().AddComponent<Button>();
  button.targetGraphic = &image;
  Text& text = CreateText(image.Owner(), "Label", label, fontSize, Color::White, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  text.Rect().Stretch(0.0f);
  // The label is inset by 16 units left and right, 4 at the top and 12 at the bottom, so a 420 x
  // 140 button leaves it 388 x 124.
  text.Rect().SetOffsets(Vec2(16.0f, 4.0f), Vec2(-16.0f, -12.0f));  // clear of the lip at the bottom
  text.bold = true;
  text.wrap = false;
  Shadow& drop = text.Owner().AddComponent<Shadow>();
  drop.effectColor = Color(0.0f, 0.0f, 0.0f, 0.22f);
  drop.effectDistance = Vec2(0.0f, 3.0f);
  return button;
}

InputField& UiBuilder::CreateInputField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                                        Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
  Image& background = CreatePanel(parent, name, Color::White, anchor, position, size, false);
  InputField& field = background.Owner().AddComponent<InputField>();
  field.targetGraphic = &background;
  // The background image itself is white, so these two slightly darker tones are what sets the
  // highlighted and pressed states apart.
  field.highlightedColor = Color(0.97f, 0.97f, 1.0f, 1.0f);
  field.pressedColor = Color(0.9f, 0.9f, 0.96f, 1.0f);

  Text& hint = CreateText(background.Owner(), "Placeholder", placeholder, fontSize, Color(0.55f, 0.55f, 0.62f, 1.0f),
                          Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), Text::Alignment::MiddleLeft);
  hint.Rect().Stretch(0.0f);
  // The same offsets as for the typed text below, with the same size and alignment, so both start
  // at the same spot. A field 400 units wide leaves 344 for them.
  hint.Rect().SetOffsets(Vec2(28.0f, 6.0f), Vec2(-28.0f, -6.0f));
  hint.wrap = false;
  Text& text = CreateText(background.Owner(), "Text", "", fontSize, Text::kInk, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f),
                          Text::Alignment::MiddleLeft);
  text.Rect().Stretch(0.0f);
  text.Rect().SetOffsets(Vec2(28.0f, 6.0f), Vec2(-28.0f, -6.0f));
  text.wrap = false;
  // Typed characters must show as they are: with markup on, an entered "<b>x</b>" would lose its
  // tags on screen.
  text.richText = false;
  // Without a sprite the caret is a plain bar, 4 units wide and one font size high. As a child of
  // the text it is placed in the text's own rectangle.
  Image& caret = CreateImage(text.Owner(), "Caret", nullptr, Color(0.35f, 0.3f, 0.9f, 1.0f), Vec2(0.0f), Vec2(0.0f),
                             Vec2(4.0f, fontSize));
  caret.raycastTarget = false;
  // The caret starts out disabled, so a new field shows none.
  caret.SetEnabled(false);

  field.textComponent = &text;
  field.placeholder = &hint;
  field.caret = &caret;
  return field;
}

OnScreenJoystick& UiBuilder::CreateJoystick(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                            float diameter) {
  Image& pad = CreateImage(parent, name, Sprites::Get().Find("joystick-pad"), Color::White, anchor, position,
                           Vec2(diameter));
  const float knob = diameter * 0.46f;
  Image& handle = CreateImage(pad.Owner(), "Handle", Sprites::Get().Find("joystick-handle"), Color::White,
                              Vec2(0.5f), Vec2(0.0f), Vec2(knob));
  OnScreenJoystick& stick = pad.Owner().AddComponent<OnScreenJoystick>();
  stick.handle = &handle.Rect();
  // How far the handle's centre can go before its rim meets the pad's: a diameter of 200 gives a
  // knob of 92 and a range of 54, and 54 + 46 is the pad's radius of 100.
  stick.movementRange = (diameter - knob) * 0.5f;
  // Comes last because the handle must already exist to be moved along; both were created on the
  // parent's layer.
  pad.Owner().SetLayerRecursively(Layers::NameToLayer("Joystick"));
  return stick;
}

}  // namespace romp
