/*
 * Builds a scene for checking the user interface by eye and by hand. Stage sets up a small lit 3D
 * set with characters as a backdrop, and Canvas2D lays text, icons, panels and working controls
 * over it. The controls answer on screen: a click on the tap button changes the status panel, and
 * JoystickReadout prints the stick's values. The layout is written as fixed offsets from anchors,
 * so moving or resizing one item means checking its neighbours' numbers.
 */
#include "game/courses/UiCheckScene.h"

#include <cstdio>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/GameSprites.h"
#include "game/courses/RenderCheckScene.h"

namespace romp {
namespace {

// Anchors as fractions of the parent, with y growing downwards: 0 is the top edge and 1 the
// bottom. Items anchored right or bottom therefore use negative offsets to move inwards.
const Vec2 kTopLeft(0.0f, 0.0f), kTopRight(1.0f, 0.0f), kBottomLeft(0.0f, 1.0f), kBottom(0.5f, 1.0f),
    kBottomRight(1.0f, 1.0f), kCentre(0.5f, 0.5f);

// Shows the joystick's values under it, so a person can see what the game would read.
class JoystickReadout : public Behaviour {
 public:
  JoystickReadout(OnScreenJoystick* stick, Text* label) : stick_(stick), label_(label) {}
  void OnUpdate() override {
    // Both are held as Ref, so the update does nothing when either one is empty.
    if (!stick_ || !label_) return;
    char buffer[64];
    // The + flag prints a sign on positive values too, so the text does not jump as the stick
    // crosses zero: "x +0.50   y -1.00". A longer result would be cut to fit the buffer.
    std::snprintf(buffer, sizeof buffer, "x %+.2f   y %+.2f", stick_->Horizontal(), stick_->Vertical());
    label_->SetText(buffer);
  }

 private:
  Ref<OnScreenJoystick> stick_;
  Ref<Text> label_;
};

void Stage(Scene& scene) {
  // This setting is reached through RenderSettings and not through the scene passed in.
  RenderSettings::Get().shadowDistance = 20.0f;
  SceneObject& cameraObject = scene.CreateObject("Camera");
  cameraObject.GetTransform().localPosition = Vec3(0.0f, 2.6f, -7.4f);
  // Comes after the position is set, since the aim depends on where the camera stands.
  cameraObject.GetTransform().LookAt(Vec3(0.0f, 1.25f, 0.0f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 42.0f;
  camera.isMain = true;

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.5f, -1.0f, 0.6f)));
  sun.AddComponent<DirectionalLight>();
  scene.CreateObject("Environment").AddComponent<Environment>();

  const auto part = [&](const char* name, MeshPtr mesh, Color color, Vec3 at) -> SceneObject& {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().localPosition = at;
    o.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(color.ToVec4()));
    return o;
  };
  // The floor is 0.8 m thick and centred at -0.4, so its upper face is at y = 0, where the ball,
  // the block and two of the characters rest.
  part("Floor", Primitives::RoundedBox(Vec3(16.0f, 0.8f, 9.0f), 0.35f, 4), Color::FromHex(0xFFD9E6FF),
       Vec3(0.0f, -0.4f, 1.5f));
  // Its top at -0.7 reaches 0.1 m into the floor above, so no gap shows between them.
  part("FloorBase", Primitives::RoundedBox(Vec3(15.0f, 1.2f, 8.0f), 0.5f, 4), Color::FromHex(0xB9A8F0FF),
       Vec3(0.0f, -1.3f, 1.5f));
  part("Podium", Primitives::Cylinder(0.95f, 0.4f, 32), Color::FromHex(0xFFF1B8FF), Vec3(0.0f, 0.2f, 0.0f));
  part("Ball", Primitives::Sphere(0.6f, 24, 16), Color::FromHex(0x8FD3FFFF), Vec3(-3.4f, 0.6f, 3.4f));
  part("Block", Primitives::RoundedBox(Vec3(1.2f), 0.2f, 3), Color::FromHex(0xC9B6FFFF),
       Vec3(3.2f, 0.6f, 3.6f));
  // Stands at 0.4, the top of the podium, which is 0.4 m tall and centred at 0.2.
  BuildCapsuleCharacter(scene, Vec3(0.0f, 0.4f, 0.0f), 180.0f, Color::FromHex(0x9ED8FFFF).ToVec4(),
                        Color::FromHex(0xFF7675FF).ToVec4());
  BuildCapsuleCharacter(scene, Vec3(-1.5f, 0.0f, 3.2f), 200.0f, Color::FromHex(0xFFE08AFF).ToVec4(),
                        Color::FromHex(0x6C5CE7FF).ToVec4());
  BuildCapsuleCharacter(scene, Vec3(1.6f, 0.0f, 3.4f), 160.0f, Color::FromHex(0xFF9EB5FF).ToVec4(),
                        Color::FromHex(0x00B894FF).ToVec4());
}

// A white card with a coloured header strip.
Image& Card(SceneObject& canvas, const char* name, const char* title, Color header, Vec2 position,
            Vec2 size) {
  Image& card = UiBuilder::CreatePanel(canvas, name, Color::White, kTopLeft, position, size);
  Image& strip =
      UiBuilder::CreatePanel(card.Owner(), "Header", header, kTopLeft, Vec2(14.0f), Vec2(0.0f), false);
  // Stretches the strip's anchors along the card's top edge, so its width follows the card. The
  // offsets count from the anchors and are set after them: on a 700 wide card the strip is 672
  // wide and 74 tall.
  strip.Rect().anchorMax = Vec2(1.0f, 0.0f);
  strip.Rect().SetOffsets(Vec2(14.0f, 14.0f), Vec2(-14.0f, 88.0f));
  Text& t = UiBuilder::CreateText(strip.Owner(), "Title", title, 44.0f, Color::White, kCentre, Vec2(0.0f),
                                  Vec2(0.0f));
  t.Rect().Stretch(0.0f);
  t.bold = true;
  Shadow& s = t.Owner().AddComponent<Shadow>();
  s.effectColor = Color(0.0f, 0.0f, 0.0f, 0.2f);
  s.effectDistance = Vec2(0.0f, 3.0f);
  return card;
}

Text& Body(Image& card, const std::string& text) {
  Text& body = UiBuilder::CreateText(card.Owner(), "Body", text, 38.0f, Text::kInk, kCentre, Vec2(0.0f),
                                     Vec2(0.0f), Text::Alignment::UpperLeft);
  body.Rect().Stretch(0.0f);
  // The text starts at 110, below the header that ends at 88. The English card leaves it 628 by
  // 174 units, the Spanish one 628 by 114.
  body.Rect().SetOffsets(Vec2(36.0f, 110.0f), Vec2(-36.0f, -22.0f));
  body.lineSpacing = 1.1f;
  // Text too long for that space shrinks from 38 towards 24 instead of running over the card's
  // edge.
  body.bestFit = true;
  body.minSize = 24.0f;
  body.maxSize = 38.0f;
  return body;
}

void Pill(SceneObject& canvas, const char* name, const char* icon, const char* count, float x) {
  Image& pill = UiBuilder::CreatePanel(canvas, name, Color::FromHex(0xFFFFFFF0), kTopRight, Vec2(x, 40.0f),
                                       Vec2(196.0f, 86.0f));
  pill.pixelsPerUnitMultiplier = 0.7f;  // fully round ends
  UiBuilder::CreateImage(pill.Owner(), "Icon", GameSprites::Find(icon), Color::White, Vec2(0.0f, 0.5f),
                         Vec2(10.0f, 0.0f), Vec2(72.0f));
  Text& t = UiBuilder::CreateText(pill.Owner(), "Count", count, 42.0f, Text::kInk, Vec2(1.0f, 0.5f),
                                  Vec2(-22.0f, 2.0f), Vec2(104.0f, 70.0f), Text::Alignment::MiddleRight);
  t.bold = true;
}

void Canvas2D(Scene& scene) {
  Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
  SceneObject& root = canvas.Owner();

  Text& title =
      UiBuilder::CreateText(root, "Title", "Romp <color=#FFD23F>UI</color> check", 84.0f, Color::White,
                            kTopLeft, Vec2(64.0f, 34.0f), Vec2(860.0f, 120.0f), Text::Alignment::MiddleLeft);
  title.bold = true;
  Shadow& titleShadow = title.Owner().AddComponent<Shadow>();
  titleShadow.effectColor = Color::FromHex(0x5B3CC48C);
  titleShadow.effectDistance = Vec2(0.0f, 6.0f);

  // A step of 212 is the pill's width of 196 plus a gap of 16. Offsets count from the right edge,
  // so the first pill is the rightmost.
  const float pillX[4] = {-40.0f, -252.0f, -464.0f, -676.0f};
  Pill(root, "Crowns", "crown", "3", pillX[0]);
  Pill(root, "Trophies", "trophy", "12", pillX[1]);
  Pill(root, "Gems", "gem", "250", pillX[2]);
  Pill(root, "Coins", "coin", "1820", pillX[3]);

  Image& english =
      Card(root, "English", "English", Color::FromHex(0xFF6F9CFF), Vec2(56.0f, 170.0f), Vec2(700.0f, 306.0f));
  // Mixes working bold and colour tags and a line break with a misspelt tag and a closing tag that
  // nothing opened, so both paths through the tag reader show on one card.
  Body(english,
       "<b>Welcome back, runner!</b> Collect <color=#F5A623>coins</color>, win <color=#7B61FF>crowns</color> "
       "and unlock <color=#E8415F>new skins</color>.\nBroken tags show as typed: <colour=red>oops</b>");
  Image& spanish =
      Card(root, "Spanish", "Español", Color::FromHex(0xFF9F43FF), Vec2(56.0f, 500.0f), Vec2(700.0f, 246.0f));
  // Accented letters and opening marks show whether the font covers more than plain ASCII; the
  // file must be saved in the encoding the text drawing expects.
  Body(spanish,
       "<b>¡Hola! ¿Qué tal?</b> Mañana, corazón, pingüino. <color=#1FA971>¡Vamos a correr!</color> "
       "Añade tu nombre y pulsa el botón.");

  Image& icons = UiBuilder::CreatePanel(root, "Icons", Color::FromHex(0xFFFFFFF0), kTopRight,
                                        Vec2(-40.0f, 160.0f), Vec2(700.0f, 116.0f));
  const char* names[] = {"coin", "gem", "trophy", "crown", "star", "lock", "check", "sparkle"};
  // The count must match the list of names above. The last icon starts at 22 + 84 × 7 = 610 and
  // ends at 686, just inside the 700 wide panel.
  for (int i = 0; i < 8; ++i) {
    const bool tinted = std::string(names[i]) == "check" || std::string(names[i]) == "sparkle";
    std::shared_ptr<Sprite> sprite = GameSprites::Find(names[i]);
    // Names that the game's own sprites lack are looked up among the engine's.
    if (!sprite) sprite = Sprites::Get().Find(names[i]);
    Image& icon = UiBuilder::CreateImage(icons.Owner(), names[i], sprite,
                                         tinted ? Color::FromHex(0x2ECC71FF) : Color::White, Vec2(0.0f, 0.5f),
                                         Vec2(22.0f + 84.0f * float(i), 0.0f), Vec2(76.0f));
    if (std::string(names[i]) == "sparkle") icon.color = Color::FromHex(0xFFB020FF);
  }

  // The right column keeps gaps of 36: the icons end at 276 and this field starts at 312, then it
  // ends at 420 and the status panel starts at 456.
  InputField& field = UiBuilder::CreateInputField(root, "NameField", "Type your name…", kTopRight,
                                                  Vec2(-40.0f, 312.0f), Vec2(700.0f, 108.0f), 40.0f);
  field.characterLimit = 16;

  Image& status = UiBuilder::CreatePanel(root, "Status", Color::FromHex(0xE9E6FFFF), kTopRight,
                                         Vec2(-40.0f, 456.0f), Vec2(700.0f, 150.0f));
  Text& statusLabel = UiBuilder::CreateText(status.Owner(), "Label", "Not clicked yet", 48.0f,
                                            Color::FromHex(0x6B6790FF), kCentre, Vec2(0.0f), Vec2(0.0f));
  statusLabel.Rect().Stretch(10.0f);
  statusLabel.bold = true;

  Button& tap = UiBuilder::CreateButton(root, "TapButton", "TAP ME", Color::FromHex(0x4C7DFFFF), kBottom,
                                        Vec2(0.0f, -64.0f), Vec2(440.0f, 150.0f), 58.0f);
  Image* statusPanel = &status;
  Text* label = &statusLabel;
  // The count must outlive this function, so the listener shares ownership of it. Being a pointer,
  // it can also be raised from a lambda that is not mutable.
  auto clicks = std::make_shared<int>(0);
  // The listener holds plain pointers to the panel and its label, so both must live as long as the
  // button can be clicked; all of them hang under the same canvas root.
  tap.onClick.AddListener([statusPanel, label, clicks] {
    ++*clicks;
    statusPanel->color = kUiCheckClickedColor;
    label->color = Color::White;
    label->fontSize = 72.0f;
    // The first click shows "Clicked!", the second "Clicked ×2" and so on, so a click that fires
    // twice can be seen.
    label->SetText(*clicks == 1 ? "Clicked!" : "Clicked ×" + std::to_string(*clicks));
  });

  // Its centre is 430 from the tap button's; half widths of 220 and 165 leave 45 units between the
  // two.
  Button& locked = UiBuilder::CreateButton(root, "LockedButton", "LOCKED", Color::FromHex(0x9F8CFFFF),
                                           kBottom, Vec2(430.0f, -78.0f), Vec2(330.0f, 122.0f), 44.0f);
  locked.SetInteractable(false);
  // Relies on the button having a child named "Label" with a Text on it. The left inset of 92
  // clears the lock icon, which starts at 22 and is 70 wide.
  locked.Owner().Find("Label")->GetComponent<Text>()->Rect().SetOffsets(Vec2(92.0f, 4.0f),
                                                                        Vec2(-20.0f, -12.0f));
  UiBuilder::CreateImage(locked.Owner(), "Lock", GameSprites::Lock(), Color::White, Vec2(0.0f, 0.5f),
                         Vec2(22.0f, -4.0f), Vec2(70.0f));

  Image& jump =
      UiBuilder::CreateImage(root, "JumpButton", Sprites::Get().Circle(), Color::FromHex(0xFFFFFFD9),
                             kBottomRight, Vec2(-80.0f, -70.0f), Vec2(190.0f));
  // This round button is put together by hand from a circle image and a Button, so the graphic it
  // acts on has to be named.
  Button& jumpButton = jump.Owner().AddComponent<Button>();
  jumpButton.targetGraphic = &jump;
  // The arrow lies over the disc, so it is taken out of hit testing and presses reach the button
  // beneath.
  UiBuilder::CreateImage(jump.Owner(), "Arrow", Sprites::Get().Find("arrow-up"), Color::FromHex(0x4C7DFFFF),
                         kCentre, Vec2(0.0f), Vec2(110.0f))
      .raycastTarget = false;

  OnScreenJoystick& stick =
      UiBuilder::CreateJoystick(root, "Joystick", kBottomLeft, Vec2(70.0f, -46.0f), 270.0f);
  // Starts empty and is filled by JoystickReadout on its first update. At 380 it begins 40 units
  // right of the joystick, which spans 70 to 340.
  Text& readout =
      UiBuilder::CreateText(root, "JoystickValues", "", 30.0f, Color::White, kBottomLeft,
                            Vec2(380.0f, -54.0f), Vec2(330.0f, 50.0f), Text::Alignment::MiddleLeft);
  Shadow& readoutShadow = readout.Owner().AddComponent<Shadow>();
  readoutShadow.effectColor = Color(0.1f, 0.05f, 0.3f, 0.45f);
  readoutShadow.effectDistance = Vec2(0.0f, 2.0f);
  // Added last, because it needs both the stick and the label to exist.
  root.AddComponent<JoystickReadout>(&stick, &readout);
}

}  // namespace

void BuildUiCheck(Scene& scene) {
  Stage(scene);
  Canvas2D(scene);
}

}  // namespace romp
