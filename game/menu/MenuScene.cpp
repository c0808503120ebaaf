/*
 * Builds the whole main menu in code: the 3D stage with its character and gift box, and a canvas
 * of pages over it. A MenuBuilder makes the scene objects, hands the ones that change at run time
 * to the Menu component, and wires each button to a Menu method or to the page it opens. Pages are
 * built first and the pad navigator last, because the navigator needs the buttons the earlier
 * steps kept. The builder lives only while it builds, so the listeners hold Refs to scene objects
 * and test them on each press. A second, small entry point records a won tournament and asks for
 * the menu, to show the reward page.
 */
#include "game/menu/MenuScene.h"
#include "game/menu/MyCoursesPage.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PropertyAnimator.h"
#include "engine/animation/PropertyClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/CharacterPrefab.h"
#include "game/art/GameParticles.h"
#include "game/art/GameSounds.h"
#include "game/art/GameSprites.h"
#include "game/art/MenuSprites.h"
#include "game/art/MusicTracks.h"
#include "game/menu/PortraitPlace.h"
#include "game/menu/SessionObjects.h"
#include "game/menu/SkinIcons.h"
#include "game/core/SaveData.h"
#include "game/effects/UIOutline.h"
#include "game/menu/CountUpText.h"
#include "game/menu/CoveredBy.h"
#include "game/menu/Menu.h"
#include "game/round/MenuNavigator.h"
#include "game/round/PressFeedback.h"
#include "game/menu/NameKeyboard.h"
#include "game/round/SettingsPage.h"
#include "game/menu/SkinButton.h"
#include "game/menu/StackLayout.h"
#include "game/session/LevelManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Anchors as fractions of the parent, with y growing downwards: 0 is the top edge and 1 the
// bottom. Offsets follow the same axes, so a button set in from the bottom right corner has a
// negative x and y, such as the play button's (-48, -48).
const Vec2 kTopLeft(0.0f, 0.0f), kTop(0.5f, 0.0f), kTopRight(1.0f, 0.0f), kLeft(0.0f, 0.5f), kCentre(0.5f),
    kRight(1.0f, 0.5f), kBottomLeft(0.0f, 1.0f), kBottom(0.5f, 1.0f), kBottomRight(1.0f, 1.0f);

const Color kGrape = Color::FromHex(0x5B2A9EFF);     // outlines of the big titles
const Color kInk = Color::FromHex(0x3B2C6EFF);       // dark text on light panels
// The last byte of these colours is the opacity: F2 is 242 of 255, about 95 percent, so a little
// of the stage shows through the panels.
const Color kPanel = Color::FromHex(0xFFFFFFF2);     // light panels
const Color kGreen = Color::FromHex(0x3CCB7BFF);     // play and confirm
const Color kBlue = Color::FromHex(0x4C8DFFFF);      // skins
const Color kOrange = Color::FromHex(0xFF9A3DFF);    // store
const Color kPink = Color::FromHex(0xFF6F9CFF);      // back
const Color kViolet = Color::FromHex(0x8C5CF2FF);    // gems and legendary
const Color kGold = Color::FromHex(0xF5B21BFF);      // coins
// A6 is 166 of 255, about 65 percent, so the page under a pop-up stays visible but dark.
const Color kDim = Color::FromHex(0x1E1038A6);       // behind pop-ups
const Color kFocus = Color::FromHex(0xFFE14DFF);     // the focus ring
const Color kSelector = Color::FromHex(0xFFFFFFFF);  // the previewed tile's frame

// The stage: where the character stands and where the camera looks from.
// Close enough that the character and its shadow are well inside the menu's short shadow range.
const Vec3 kCameraAt(0.0f, 1.3f, -3.3f);
// From the camera's place this is 0.68 down over 3.3 forward, a downward tilt of about 12 degrees.
const Vec3 kLookAt(0.0f, 0.62f, 0.0f);

// Callers create the text with an empty string and give the key here; the attached component
// carries the key as its id. The same text is returned so the call can end a chain, as PageTitle
// does.
Text& Translated(Text& text, const char* key) {
  text.Owner().AddComponent<TranslateText>().id = key;
  return text;
}

// The glint is switched on for the large titles and the play label; smaller captions pass only
// colour and size and keep the component's own glint settings.
UIOutline& Outlined(Text& text, Color color, float size, bool glint = false) {
  UIOutline& o = text.Owner().AddComponent<UIOutline>();
  o.effectColor = color;
  o.m_size = size;
  if (glint) {
    o.glintEffect = true;
    o.glintVertex = 0;
    o.glintWidth = 1;
    o.glintColor = Color::FromHex(0xFFF3B0FF);
  }
  return o;
}

// A clip that springs its object in from smaller whenever it is shown.
std::shared_ptr<PropertyClip> PopInClip() {
  // Built on the first call and then shared: each object that pops in plays this same clip, so a
  // change made to it for one object would show in the others too.
  static const auto clip = [] {
    auto c = std::make_shared<PropertyClip>("PopIn");
    // Starts at 82 percent, overshoots to 104 percent at 0.16 s and settles at full size at 0.28
    // s. The z scale stays 1 because the clip is used on flat UI elements.
    c->AddLocalScale(
        "", {{0.0f, Vec3(0.82f, 0.82f, 1.0f)}, {0.16f, Vec3(1.04f, 1.04f, 1.0f)}, {0.28f, Vec3(1.0f)}});
    return c;
  }();
  return clip;
}

// The clip ends at a scale of 1, so use it on objects whose resting scale is 1; any other scale
// set on the object would be lost.
void PopIn(SceneObject& o) {
  o.AddComponent<PropertyAnimator>(PopInClip());
}

// A looping bob and sway, for titles and floating shapes; phase shifts it along.
std::shared_ptr<PropertyClip> BobClip(float period, float height, float phase, bool ui) {
  auto c = std::make_shared<PropertyClip>("Bob");
  // UI y grows downwards and world y upwards, so the sign is turned for UI. A positive sine then
  // lifts the object in both cases.
  const float y = ui ? -height : height;
  std::vector<PropertyClip::Key<Vec3>> keys;
  // Five keys, one per quarter period. With phase 0 the sine gives 0, 1, 0, -1, 0; the first and
  // last keys are a whole turn apart and so equal for any phase, which lets the loop join without
  // a jump.
  for (int i = 0; i <= 4; ++i) {
    const float t = period * float(i) / 4.0f;
    const float s = std::sin(6.2831853f * (float(i) / 4.0f + phase));
    // The keys swing about zero and not about the object's own place. A 3D object that bobs
    // therefore needs a parent to hold its position, as the floating shapes on the stage have.
    keys.push_back({t, Vec3(0.0f, y * s, 0.0f)});
  }
  c->AddLocalPosition("", keys, PropertyClip::Ease::Smooth);
  c->SetLoop(true);
  return c;
}

// Used once per menu and then dropped. Its members are plain pointers to objects the scene keeps,
// used to pass things between build steps. No listener or template body may capture the builder
// itself, since it is gone by the time a button is pressed.
class MenuBuilder {
 public:
  explicit MenuBuilder(Scene& scene) : scene_(scene) {}

  // The order matters. The Menu component comes before everything that fills its fields, the
  // canvas before the pages, the main page before the entries and the settings button placed on
  // it, and Focus after all of them.
  void Build() {
    AddSessionObjects(scene_);
    Stage();
    SceneObject& menuObject = scene_.CreateObject("Menu");
    menu_ = &menuObject.AddComponent<Menu>();
    // Before any button is made: Clicks copies the menu's music source as it stands at that
    // moment, so a button built earlier would hold an empty Ref and stay silent.
    Audio(menuObject);
    Characters();
    Canvas& canvas = UiBuilder::CreateCanvas(scene_, kMenuCanvas);
    root_ = &canvas.Owner();
    MainPage();
    SkinPage();
    StorePage();
    // Needs both pages, so it waits until the store exists. The component sits on the skin page
    // itself and not on the content child it is given, so hiding that child leaves the component's
    // own object switched on.
    CoveredBy& covered = menu_->skinPage->AddComponent<CoveredBy>();
    covered.cover = menu_->storePage;
    covered.content = skinContent_;
    GiftPage();
    RewardPage();
    LoadPage();
    Wallet();
    ProfilePopUp();
    NameKeys();
    PopUp();
    SettingsHook();
    // The returned entries hold the page, its back button and its first control, which Focus adds
    // as a layer further down.
    courses_ = BuildCourseEntries(*menu_->mainPage, *root_);
    Focus();
  }

 private:
  // --- Look and sound helpers ---

  void Clicks(Button& button) {
    // Clicks play as one-shots through the music source, so the menu needs no separate source for
    // them. The clip is looked up once here and captured; the source is tested at each press in
    // case it has gone.
    AudioSource* source = menu_->musicSource.Get();
    AudioClipRef click = GameSounds::Clip("click");
    Ref<AudioSource> ref(source);
    button.onClick.AddListener([ref, click] {
      if (ref) ref->PlayOneShot(click, 0.7f);
    });
  }

  // The common base of nearly all the menu's buttons: press feedback and the click sound come with
  // it, so callers add only their own action. Pass a null key when the button shows an icon, or
  // when its label is set later by other code.
  Button& BigButton(SceneObject& parent, const char* name, const char* key, Color color, Vec2 anchor,
                    Vec2 position, Vec2 size, float fontSize = 54.0f) {
    Button& b = UiBuilder::CreateButton(parent, name, "", color, anchor, position, size, fontSize);
    // Relies on CreateButton making a child named "Label" that carries a Text. TileButton,
    // OfferButton, StoreCard and the name keys look it up by the same name.
    if (key) Translated(*b.Owner().Find("Label")->GetComponent<Text>(), key);
    b.Owner().AddComponent<PressFeedback>();
    Clicks(b);
    return b;
  }

  // A square button with an icon over its label.
  Button& TileButton(SceneObject& parent, const char* name, const char* key, std::shared_ptr<Sprite> icon,
                     Color color, Vec2 anchor, Vec2 position, Vec2 size) {
    Button& b = BigButton(parent, name, key, color, anchor, position, size, 40.0f);
    Text& label = *b.Owner().Find("Label")->GetComponent<Text>();
    // For a tile 250 high the label runs from 166 down to 230, and the icon, 250 - 104 = 146 high
    // and placed at 22, ends at 168. Both are worked out from size.y alone, so a tile must be
    // clearly taller than 104.
    label.Rect().SetOffsets(Vec2(10.0f, size.y - 84.0f), Vec2(-10.0f, -20.0f));
    // Pictures laid on buttons are taken out of ray tests here and below, so that a press on the
    // picture reaches the button under it.
    UiBuilder::CreateImage(b.Owner(), "Icon", std::move(icon), Color::White, kTop, Vec2(0.0f, 22.0f),
                           Vec2(size.y - 104.0f))
        .raycastTarget = false;
    return b;
  }

  // Where the press leads is decided in Menu::Back, not here, so the same button serves the skin,
  // store and gift pages. It has no label key, since the arrow stands in for text.
  Button& BackButton(SceneObject& page) {
    Button& b =
        BigButton(page, "BackButton", nullptr, kPink, kTopLeft, Vec2(40.0f, 36.0f), Vec2(132.0f, 120.0f));
    UiBuilder::CreateImage(b.Owner(), "Arrow", Sprites::Get().Find("arrow-left"), Color::White, kCentre,
                           Vec2(0.0f, -5.0f), Vec2(66.0f))
        .raycastTarget = false;
    b.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->Back();
    });
    return b;
  }

  Text& PageTitle(SceneObject& page, const char* key) {
    Text& t = UiBuilder::CreateText(page, "Title", "", 96.0f, Color::White, kTop, Vec2(0.0f, 34.0f),
                                    Vec2(900.0f, 130.0f));
    t.bold = true;
    t.wrap = false;
    Outlined(t, kGrape, 6.0f, true);
    PlaceInPortrait(t.Rect(), Vec2(0.0f, 150.0f));  // under the counts
    return Translated(t, key);
  }

  // A rounded pill with an icon and a rolling count.
  Text& CountPill(SceneObject& parent, const char* name, std::shared_ptr<Sprite> icon, Vec2 anchor,
                  Vec2 position, Vec2 size, float fontSize) {
    Image& pill = UiBuilder::CreatePanel(parent, name, kPanel, anchor, position, size);
    pill.pixelsPerUnitMultiplier = 0.7f;  // fully round ends
    // Pills are display only. On the profile card this matters: a pill that took rays would
    // swallow presses meant for the card beneath it.
    pill.raycastTarget = false;
    UiBuilder::CreateImage(pill.Owner(), "Icon", std::move(icon), Color::White, kLeft, Vec2(8.0f, 0.0f),
                           Vec2(size.y - 12.0f))
        .raycastTarget = false;
    // The count fills what the icon leaves. In a pill of 270 by 96 the icon is 84 wide and spans 8
    // to 92; the count is 270 - 96 - 20 = 154 wide and ends 24 before the right edge, so it spans
    // 92 to 246. The two meet exactly for any size, as long as the width is more than the height
    // plus 20.
    Text& count =
        UiBuilder::CreateText(pill.Owner(), "Count", "0", fontSize, kInk, kRight, Vec2(-24.0f, 2.0f),
                              Vec2(size.x - size.y - 20.0f, size.y - 8.0f), Text::Alignment::MiddleRight);
    count.bold = true;
    count.wrap = false;
    // A long number shrinks to fit, down to half the given size: from 50 to 25 in the wallet.
    count.bestFit = true;
    count.maxSize = fontSize;
    count.minSize = fontSize * 0.5f;
    // RewardPage later fetches this component from the count's object to slow it down, so it must
    // stay on the same object as the text.
    count.Owner().AddComponent<CountUpText>();
    return count;
  }

  // A full-screen page: a child of the canvas, hidden unless shown is set.
  SceneObject& Page(const char* name, bool shown = false) {
    // Stretched to the canvas, so the anchors of its children act as screen edges and corners.
    // Only the main page asks to be shown; the others stay off until something switches them on.
    SceneObject& page = UiBuilder::CreateStretched(*root_, name).Owner();
    page.SetActive(shown);
    return page;
  }

  // A dim layer over everything beneath that takes every press meant for it.
  void Dim(SceneObject& layer) {
    // The zero size does not matter, because Stretch then ties the image to all four edges. Unlike
    // the icons, it keeps its ray target, which is how it stops presses. Call this before adding
    // the panel, so that the panel is the later child.
    UiBuilder::CreateImage(layer, "Dim", nullptr, kDim, kCentre, Vec2(0.0f), Vec2(0.0f)).Rect().Stretch(0.0f);
  }

  // --- The 3D stage ---

  SceneObject& Part(const char* name, MeshPtr mesh, Color color, Vec3 at, SceneObject* parent = nullptr,
                    bool shadows = true) {
    // The position is local to the parent, or to the scene when there is none. Each part has a
    // material of its own, so its colour and shadow setting touch no other part.
    SceneObject& o = scene_.CreateObject(name, parent);
    o.GetTransform().localPosition = at;
    Material m = Material::Colored(color.ToVec4());
    m.castShadows = shadows;
    o.AddComponent<MeshRenderer>(std::move(mesh), m);
    return o;
  }

  void Stage() {
    SceneObject& cam = scene_.CreateObject("Camera");
    cam.GetTransform().localPosition = kCameraAt;
    cam.GetTransform().LookAt(kLookAt);
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 48.0f;
    camera.isMain = true;
    // Every layer except the one SkinIcons uses, so that what is placed on that layer does not
    // turn up in the menu's own view.
    camera.cullingMask = Layers::kAll & ~Layers::Bit(SkinIcons::kIconLayer);

    SceneObject& sun = scene_.CreateObject("Sun");
    // From the upper left and a little in front, so the character's shadow falls on the podium beside it.
    sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(-0.8f, -1.0f, 0.25f)));
    sun.AddComponent<DirectionalLight>().intensity = 1.05f;

    EnvironmentLook look;
    look.skyTop = Vec3(0.56f, 0.50f, 0.97f);
    look.skyHorizon = Vec3(1.0f, 0.80f, 0.88f);
    look.skyBottom = Vec3(0.98f, 0.74f, 0.84f);
    look.sunGlow = 0.2f;
    look.ambientSky = Vec3(0.70f, 0.64f, 0.92f);
    look.ambientGround = Vec3(0.72f, 0.56f, 0.70f);
    look.fogColor = Vec3(1.0f, 0.82f, 0.90f);
    // The farthest floating shape is about 10 units from the camera, right where the fog begins,
    // so the shapes and the character keep their full colours.
    look.fogStart = 10.0f;
    look.fogEnd = 45.0f;
    scene_.CreateObject("Environment").AddComponent<Environment>(look);

    // Heights are centred on the given position. The floor's top is at -0.55 + 0.25 = -0.30, which
    // is also the podium's foot; the podium's top is at -0.15 + 0.15 = 0, where the character
    // stands. Change one of these and the others must follow.
    Part("Floor", Primitives::Cylinder(16.0f, 0.5f, 64), Color::FromHex(0xFFD6E8FF),
         Vec3(0.0f, -0.55f, 4.0f));
    Part("Podium", Primitives::Cylinder(0.8f, 0.3f, 48), Color::FromHex(0xFFF1B8FF),
         Vec3(0.0f, -0.15f, 0.0f));
    // Wider than the podium but lower: its top is at -0.24 + 0.08 = -0.16, so it shows as a step
    // around the podium's foot.
    Part("PodiumRing", Primitives::Cylinder(0.95f, 0.16f, 48), Color::FromHex(0xB9A3F5FF),
         Vec3(0.0f, -0.24f, 0.0f));

    // Soft shapes drifting behind the character: the menu's living backdrop.
    struct Floater {
      const char* name;
      MeshPtr mesh;
      uint32_t color;
      Vec3 at;
      // The period is in seconds and the height in world units. The phase is a fraction of one
      // cycle, so 0.3 starts a shape three tenths of the way through its bob; the differing
      // periods and phases keep the shapes from moving in step.
      float period, height, phase;
    };
    const Floater floaters[] = {
        {"Ball", Primitives::Sphere(0.45f, 24, 16), 0x8FD3FFFF, Vec3(-2.6f, 1.9f, 3.5f), 4.2f, 0.25f, 0.0f},
        {"Donut", Primitives::Torus(0.45f, 0.17f, 32, 16), 0xFF9EB5FF, Vec3(2.5f, 2.2f, 3.2f), 5.0f, 0.3f,
         0.3f},
        {"Block", Primitives::RoundedBox(Vec3(0.7f), 0.18f, 3), 0xC9B6FFFF, Vec3(3.4f, 0.9f, 5.5f), 4.6f,
         0.2f, 0.6f},
        {"Cone", Primitives::Cone(0.4f, 0.8f, 24), 0xFFE08AFF, Vec3(-3.6f, 0.7f, 5.8f), 3.8f, 0.22f, 0.15f},
        {"Pill", Primitives::Capsule(0.22f, 0.9f, 16, 4), 0x9EF0C8FF, Vec3(-1.3f, 2.9f, 6.5f), 5.4f, 0.3f,
         0.45f},
        {"Ball2", Primitives::Sphere(0.3f, 24, 16), 0xFFC38AFF, Vec3(1.2f, 3.0f, 6.0f), 4.0f, 0.25f, 0.8f},
    };
    for (const Floater& f : floaters) {
      // The holder keeps the shape's place, because the bob clip writes the child's local position
      // around zero and would otherwise pull all the shapes to the world's origin.
      SceneObject& holder = scene_.CreateObject(std::string(f.name) + "Float");
      holder.GetTransform().localPosition = f.at;
      SceneObject& shape = Part(f.name, f.mesh, Color::FromHex(f.color), Vec3(0.0f), &holder, false);
      shape.GetTransform().localRotation = Euler(20.0f, 30.0f * f.phase, 10.0f);
      // Each shape needs its own clip, since the period, height and phase are baked into the keys.
      auto clip = BobClip(f.period, f.height, f.phase, false);
      // One full turn in each bob period. The turn is linear, and 0 and 360 degrees are the same
      // pose, so the loop shows neither a pause nor a jump; the tilt of 20 and 10 degrees stays
      // fixed.
      clip->AddLocalEuler("", {{0.0f, Vec3(20.0f, 0.0f, 10.0f)}, {f.period, Vec3(20.0f, 360.0f, 10.0f)}},
                          PropertyClip::Ease::Linear);
      shape.AddComponent<PropertyAnimator>(clip);
    }
    SceneObject& sparkles = scene_.CreateObject("Sparkles");
    sparkles.GetTransform().localPosition = Vec3(0.0f, 1.6f, 2.5f);
    // A local copy of the shared effect, widened here so the sparkles spread over the backdrop.
    ParticleEffect twinkle = GameParticles::Sparkle();
    twinkle.emitRadius = 3.5f;
    sparkles.AddComponent<ParticleEmitter>(twinkle);
  }

  // Sets the menu's music source, on which the click sounds also depend, and hands over the clips
  // that Menu plays itself. The menu track is given twice: to the source, which starts it when
  // enabled, and to Menu as menuClip.
  void Audio(SceneObject& menuObject) {
    AudioSource& music = menuObject.AddComponent<AudioSource>();
    music.track = MusicTracks::Menu();
    music.loop = true;
    music.playOnEnable = true;
    menu_->musicSource = &music;
    menu_->menuClip = MusicTracks::Menu();
    menu_->rewardClip = MusicTracks::Reward();
    menu_->moneyClip = GameSounds::Clip("coin");
    menu_->confettiClip = GameSounds::Clip("confetti");
  }

  void Characters() {
    CharacterOptions options;
    options.name = "MenuCharacter";
    options.skin = -1;  // the menu dresses it in the worn skin at start
    CharacterParts me =
        BuildCharacter(scene_, nullptr, Vec3(0.0f), Euler(0.0f, Menu::kMainYaw, 0.0f), options);
    // Kinematic, so gravity and collisions do not move it. The podium is only a mesh with no
    // collider added here, so a free body would have nothing to stand on.
    me.body->SetKinematic(true);
    menu_->player = me.skin;

    SceneObject& icons = scene_.CreateObject("SkinIcons");
    SkinIcons& skinIcons = icons.AddComponent<SkinIcons>();
    // Takes the character's skin component, so it must come after BuildCharacter.
    skinIcons.AssignTo(*me.skin);

    // The gift box: a wobbling box and lid over a second character, who pops up when the lid flies off.
    SceneObject& box = scene_.CreateObject("GiftBox");
    // "Box", "Lid" and "Reveal" are the names the two clips below address. Rename one of these
    // objects and its tracks no longer find it.
    SceneObject& body = scene_.CreateObject("Box", &box);
    Part("Walls", Primitives::RoundedBox(Vec3(1.1f, 1.0f, 1.1f), 0.08f, 3), Color::FromHex(0xFF6F9CFF),
         Vec3(0.0f, 0.5f, 0.0f), &body);
    // The ribbons are slightly larger than the walls, 1.12 against 1.1 across and 1.02 against 1.0
    // high, so they stand out by 0.01 on each side. Faces lying at the same depth would flicker.
    Part("RibbonA", Primitives::Box(Vec3(0.24f, 1.02f, 1.12f)), Color::FromHex(0xFFD23FFF),
         Vec3(0.0f, 0.5f, 0.0f), &body);
    Part("RibbonB", Primitives::Box(Vec3(1.12f, 1.02f, 0.24f)), Color::FromHex(0xFFD23FFF),
         Vec3(0.0f, 0.5f, 0.0f), &body);
    SceneObject& lid = scene_.CreateObject("Lid", &box);
    // The lid is 0.24 high and centred at 1.1, so its lower edge is at 0.98, just under the walls'
    // top at 1.0, and no gap shows. The clips repeat 1.1 as the lid's resting height.
    lid.GetTransform().localPosition = Vec3(0.0f, 1.1f, 0.0f);
    Part("Top", Primitives::RoundedBox(Vec3(1.24f, 0.24f, 1.24f), 0.08f, 3), Color::FromHex(0xFF8FB2FF),
         Vec3(0.0f), &lid);
    Part("RibbonTop", Primitives::Box(Vec3(0.26f, 0.26f, 1.26f)), Color::FromHex(0xFFD23FFF), Vec3(0.0f),
         &lid);
    Part("BowLeft", Primitives::Sphere(0.2f, 16, 12), Color::FromHex(0xFFC61AFF), Vec3(-0.18f, 0.22f, 0.0f),
         &lid);
    Part("BowRight", Primitives::Sphere(0.2f, 16, 12), Color::FromHex(0xFFC61AFF), Vec3(0.18f, 0.22f, 0.0f),
         &lid);
    // An extra parent for the gift character, so that the clips can scale it from nothing to full
    // size without touching the character's own transform.
    SceneObject& reveal = scene_.CreateObject("Reveal", &box);
    CharacterOptions giftOptions;
    giftOptions.name = "GiftCharacter";
    giftOptions.skin = -1;
    CharacterParts gift =
        BuildCharacter(scene_, &reveal, Vec3(0.0f), Euler(0.0f, Menu::kMainYaw, 0.0f), giftOptions);
    gift.body->SetKinematic(true);
    menu_->giftPagePlayer = gift.skin;

    // A loop of 1.6 s: the box and lid rock 5 degrees each way in the first 0.6 s, the lid hops by
    // 0.1 within that time, and the last second is still.
    auto closed = std::make_shared<PropertyClip>("Closed");
    closed->AddLocalEuler("Box", {{0.0f, Vec3(0.0f)},
                                  {0.2f, Vec3(0.0f, 0.0f, 5.0f)},
                                  {0.4f, Vec3(0.0f, 0.0f, -5.0f)},
                                  {0.6f, Vec3(0.0f)},
                                  {1.6f, Vec3(0.0f)}});
    // These tracks hold a constant 1 on purpose. The opening clip leaves the box and the lid at
    // scale 0, so going back to the closed clip for another gift has to bring them back.
    closed->AddLocalScale("Box", {{0.0f, Vec3(1.0f)}, {1.6f, Vec3(1.0f)}});
    closed->AddLocalPosition("Lid", {{0.0f, Vec3(0.0f, 1.1f, 0.0f)},
                                     {0.3f, Vec3(0.0f, 1.2f, 0.0f)},
                                     {0.5f, Vec3(0.0f, 1.1f, 0.0f)},
                                     {1.6f, Vec3(0.0f, 1.1f, 0.0f)}});
    closed->AddLocalEuler("Lid", {{0.0f, Vec3(0.0f)},
                                  {0.2f, Vec3(0.0f, 0.0f, 5.0f)},
                                  {0.4f, Vec3(0.0f, 0.0f, -5.0f)},
                                  {0.6f, Vec3(0.0f)},
                                  {1.6f, Vec3(0.0f)}});
    closed->AddLocalScale("Lid", {{0.0f, Vec3(1.0f)}, {1.6f, Vec3(1.0f)}});
    // Keeps the character inside at zero size, and so out of sight, for as long as the box is
    // closed.
    closed->AddLocalScale("Reveal", {{0.0f, Vec3(0.0f)}, {1.6f, Vec3(0.0f)}});
    closed->SetLoop(true);
    // Plays once, so it is not set to loop. The lid flies up and away while the box is squashed,
    // the character grows out of it from 0.2 s, and the box is gone at 0.45 s and the lid at 0.7
    // s.
    auto open = std::make_shared<PropertyClip>("Open");
    open->AddLocalPosition(
        "Lid",
        {{0.0f, Vec3(0.0f, 1.1f, 0.0f)}, {0.25f, Vec3(0.3f, 2.4f, -0.2f)}, {0.7f, Vec3(1.4f, 3.4f, 0.6f)}});
    open->AddLocalEuler("Lid", {{0.0f, Vec3(0.0f)}, {0.7f, Vec3(-50.0f, 120.0f, 40.0f)}});
    // Full size until 0.45 s, so the lid is seen flying before it shrinks away by the end of its
    // path.
    open->AddLocalScale("Lid", {{0.0f, Vec3(1.0f)}, {0.45f, Vec3(1.0f)}, {0.7f, Vec3(0.0f)}});
    open->AddLocalScale("Box", {{0.0f, Vec3(1.0f)},
                                {0.12f, Vec3(1.12f, 0.82f, 1.12f)},
                                {0.3f, Vec3(1.05f, 0.45f, 1.05f)},
                                {0.45f, Vec3(0.0f, 0.0f, 0.0f)}});
    // A single key that sets the box upright, since the trigger may come in the middle of the
    // closed clip's wobble.
    open->AddLocalEuler("Box", {{0.0f, Vec3(0.0f)}});
    // Waits until the lid is clear, overshoots to 1.15 at 0.42 s, just before the box vanishes,
    // and settles at full size at 0.6 s.
    open->AddLocalScale("Reveal",
                        {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(0.0f)}, {0.42f, Vec3(1.15f)}, {0.6f, Vec3(1.0f)}});
    // The closed clip is the one the animator starts with; the opening one plays only when "Open"
    // is triggered through the animator handed to the menu.
    PropertyAnimator& animator = box.AddComponent<PropertyAnimator>(closed);
    animator.AddTrigger("Open", open);
    menu_->giftAnimator = &animator;

    SceneObject& confetti = scene_.CreateObject("Confetti", &box);
    confetti.GetTransform().localPosition = Vec3(0.0f, 1.4f, 0.0f);
    ParticleEffect burst = GameParticles::Confetti();
    // Held back at the start, so the burst can be timed from the menu through giftConfetti.
    burst.playOnStart = false;
    burst.destroyObjectWhenDone = false;  // every gift bursts again
    menu_->giftConfetti = &confetti.AddComponent<ParticleEmitter>(burst);
    // Hides the box with the character and the confetti in it, as they are all its children. This
    // comes last, when the whole group has been built.
    box.SetActive(false);
  }

  // --- Pages ---

  void MainPage() {
    SceneObject& page = Page("MainPage", true);
    menu_->mainPage = &page;

    // The one title given as a literal and not by a translation key: the game's name reads the
    // same in each language.
    Text& title = UiBuilder::CreateText(page, "Title", "ROMP", 170.0f, Color::White, kTop, Vec2(0.0f, 40.0f),
                                        Vec2(760.0f, 200.0f));
    title.bold = true;
    title.wrap = false;
    Outlined(title, kGrape, 8.0f, true);
    title.Owner().AddComponent<PropertyAnimator>(BobClip(3.2f, 8.0f, 0.0f, true));
    PlaceInPortrait(title.Rect(), Vec2(0.0f, 250.0f));  // under the profile card and the counts

    // The profile card: who the player is, what they have won; it opens the profile pop-up.
    Image& card = UiBuilder::CreatePanel(page, "ProfileButton", kPanel, kTopLeft, Vec2(40.0f, 36.0f),
                                         Vec2(560.0f, 176.0f));
    // The card is a panel turned into a button by hand, so what BigButton would add, the press
    // feedback and the click sound, has to be added here too, along with the graphic it tints.
    Button& profile = card.Owner().AddComponent<Button>();
    profile.targetGraphic = &card;
    card.Owner().AddComponent<PressFeedback>();
    Clicks(profile);
    profile.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->OpenProfile(true);
    });
    Image& avatar = UiBuilder::CreateImage(card.Owner(), "Avatar", Sprites::Get().Circle(), kBlue, kLeft,
                                           Vec2(22.0f, 0.0f), Vec2(132.0f));
    avatar.raycastTarget = false;
    UiBuilder::CreateImage(avatar.Owner(), "Face", MenuSprites::Find("profile"), Color::White, kCentre,
                           Vec2(0.0f, 6.0f), Vec2(104.0f))
        .raycastTarget = false;
    Text& name = UiBuilder::CreateText(card.Owner(), "Name", "", 52.0f, kInk, kTopLeft, Vec2(176.0f, 18.0f),
                                       Vec2(360.0f, 70.0f), Text::Alignment::MiddleLeft);
    name.bold = true;
    name.wrap = false;
    name.richText = false;  // a name is shown as typed, tags and all
    // Long names shrink from 52 down to 22 to stay on one line within 360 units, as wrapping is
    // off.
    name.bestFit = true;
    name.maxSize = 52.0f;
    name.minSize = 22.0f;
    menu_->nameText = &name;
    // The two pills share one row of the 560 wide card: trophies from 170 to 350, crowns from 362
    // to 532.
    menu_->trophiesText = &CountPill(card.Owner(), "Trophies", GameSprites::Trophy(), kTopLeft,
                                     Vec2(170.0f, 98.0f), Vec2(180.0f, 60.0f), 36.0f);
    menu_->crownText = &CountPill(card.Owner(), "Crowns", GameSprites::Crown(), kTopLeft, Vec2(362.0f, 98.0f),
                                  Vec2(170.0f, 60.0f), 36.0f);

    Button& skins = TileButton(page, "SkinsButton", "skins", MenuSprites::Find("hanger"), kBlue, kBottomLeft,
                               Vec2(40.0f, -40.0f), Vec2(250.0f, 250.0f));
    skins.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->SkinPage();
    });
    // Stands right of the skins tile, which ends at 40 + 250 = 290, with a gap of 26.
    Button& store = TileButton(page, "StoreButton", "store", MenuSprites::Find("shop"), kOrange, kBottomLeft,
                               Vec2(316.0f, -40.0f), Vec2(250.0f, 250.0f));
    store.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->StorePage();
    });

    Button& play = BigButton(page, "PlayButton", "play", kGreen, kBottomRight, Vec2(-48.0f, -48.0f),
                             Vec2(560.0f, 210.0f), 96.0f);
    Text& playLabel = *play.Owner().Find("Label")->GetComponent<Text>();
    Outlined(playLabel, Color::FromHex(0x1E8A4FFF), 5.0f, true);
    // The left offset of 150 moves the word clear of the play icon, so the text is centred in the
    // rest of the button.
    playLabel.Rect().SetOffsets(Vec2(150.0f, 4.0f), Vec2(-30.0f, -14.0f));
    UiBuilder::CreateImage(play.Owner(), "Icon", Sprites::Get().Find("play"), Color::White, kLeft,
                           Vec2(54.0f, -6.0f), Vec2(110.0f))
        .raycastTarget = false;
    play.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->Play();
    });
    // Kept for Focus, which makes it the main page's first control.
    playButton_ = &play;
  }

  void ProfilePopUp() {
    SceneObject& layer = Page("ProfilePopUp");
    menu_->profilePopUp = &layer;
    // First child of the layer, so the panel made next lies over the dimming.
    Dim(layer);
    Image& panel = UiBuilder::CreatePanel(layer, "Panel", kPanel, kCentre, Vec2(0.0f), Vec2(940.0f, 660.0f));
    PopIn(panel.Owner());
    Text& title = UiBuilder::CreateText(panel.Owner(), "Title", "", 80.0f, Color::White, kTop,
                                        Vec2(0.0f, 20.0f), Vec2(700.0f, 110.0f));
    title.bold = true;
    Outlined(title, kGrape, 6.0f, true);
    Translated(title, "profile");
    Button& close = CloseButton(panel.Owner(), [m = Ref<Menu>(menu_)] {
      if (m) m->OpenProfile(false);
    });
    profileClose_ = &close;

    Text& label =
        UiBuilder::CreateText(panel.Owner(), "NameLabel", "", 40.0f, kInk, kTopLeft, Vec2(70.0f, 146.0f),
                              Vec2(800.0f, 60.0f), Text::Alignment::MiddleLeft);
    Translated(label, "yourname");
    InputField& field = UiBuilder::CreateInputField(panel.Owner(), "NameField", "", kTopLeft,
                                                    Vec2(60.0f, 210.0f), Vec2(820.0f, 120.0f), 52.0f);
    // Bounds the length of the name while it is typed, using the game's shared limit instead of a
    // number of its own.
    field.characterLimit = kPlayerNameLimit;
    Translated(*field.placeholder->Owner().GetComponent<Text>(), "yourname");
    // Drawn over the field's full area but not a ray target, so a press on it still reaches the
    // field and starts the typing.
    Image& fieldFrame = UiBuilder::CreateImage(field.Owner(), "Frame", MenuSprites::Find("frame"),
                                               Color::FromHex(0xC9B6FFFF), kCentre, Vec2(0.0f), Vec2(0.0f));
    fieldFrame.Rect().Stretch(0.0f);
    fieldFrame.raycastTarget = false;
    // The finished text is not passed on. ChangeName takes no argument, and the menu is given the
    // field itself as nameInput just below.
    field.onEndEdit.AddListener([m = Ref<Menu>(menu_)](const std::string&) {
      if (m) m->ChangeName();
    });
    menu_->nameInput = &field;
    nameField_ = &field;

    menu_->profileTrophiesText = &CountPill(panel.Owner(), "Trophies", GameSprites::Trophy(), kTopLeft,
                                            Vec2(60.0f, 384.0f), Vec2(400.0f, 110.0f), 60.0f);
    menu_->profileCrownText = &CountPill(panel.Owner(), "Crowns", GameSprites::Crown(), kTopRight,
                                         Vec2(-60.0f, 384.0f), Vec2(400.0f, 110.0f), 60.0f);
    Text& trophiesLabel = UiBuilder::CreateText(panel.Owner(), "TrophiesLabel", "", 34.0f, kInk, kTopLeft,
                                                Vec2(60.0f, 504.0f), Vec2(400.0f, 50.0f));
    Translated(trophiesLabel, "trophies");
    Text& crownsLabel = UiBuilder::CreateText(panel.Owner(), "CrownsLabel", "", 34.0f, kInk, kTopRight,
                                              Vec2(-60.0f, 504.0f), Vec2(400.0f, 50.0f));
    Translated(crownsLabel, "crowns");
  }

  // The keys a pad types the name with, over the lower half of the profile card, its field left in view.
  void NameKeys() {
    // Made without a dim layer, so the name field stays readable while the keys are up.
    SceneObject& layer = Page("NameKeyboard");
    Image& panel =
        UiBuilder::CreatePanel(layer, "Panel", kPanel, kBottom, Vec2(0.0f, -20.0f), Vec2(1460.0f, 520.0f));
    NameKeyboard& keys = layer.AddComponent<NameKeyboard>();
    keys.page = &layer;
    const Ref<NameKeyboard> ref(&keys);
    // 26 letters and 10 digits. The last row has only six keys, which leaves its right part free
    // for the case and space keys.
    const char* rows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ0123", "456789"};
    // Each key is 104 wide with a gap of 12, which gives the pitch of 116.
    constexpr float kKey = 104.0f, kPitch = 116.0f;
    const auto label = [](Button& key, const std::string& text) {
      key.Owner().Find("Label")->GetComponent<Text>()->SetText(text);
    };
    for (int r = 0; r < 4; ++r) {
      const std::string row = rows[r];
      for (size_t i = 0; i < row.size(); ++i) {
        const std::string letter(1, row[i]);
        // Column and row times the pitch, plus the margins. The M is third in the second row: x =
        // 60 + 2 * 116 = 292 and y = 30 + 116 = 146.
        const Vec2 at(60.0f + kPitch * float(i), 30.0f + kPitch * float(r));
        Button& key = BigButton(panel.Owner(), ("Key" + letter).c_str(), nullptr, kBlue, kTopLeft, at,
                                Vec2(kKey), 50.0f);
        label(key, letter);
        // Captures its own copy of the letter, because the loop variable is gone when the key is
        // pressed. It passes the letter in upper case, as it stands in the rows above.
        key.onClick.AddListener([ref, letter] {
          if (ref) ref->Type(letter);
        });
        // Only letters are listed for the keyboard, as digits have no case. The first one added is
        // A, which Focus uses as the starting key. The cast matters because isalpha is undefined
        // for negative char values.
        if (std::isalpha(static_cast<unsigned char>(row[i]))) keys.letterKeys.push_back(&key);
      }
    }
    // The last row's right half: case and space; a column beside the grid: delete over done.
    const float y = 30.0f + kPitch * 3.0f, column = 60.0f + kPitch * 10.0f;
    const auto wide = [&](const char* name, const char* key, Color colour, Vec2 at, Vec2 size) -> Button& {
      return BigButton(panel.Owner(), name, key, colour, kTopLeft, at, size, 40.0f);
    };
    Button& shift = wide("CaseKey", nullptr, kViolet, Vec2(60.0f + kPitch * 6.0f, y), Vec2(kKey));
    label(shift, "Aa");
    // Covers columns 7 to 9: it starts at 872 and is 2 * 116 + 104 = 336 wide, so it ends at 1208,
    // level with the last key of the rows above.
    Button& space =
        wide("SpaceKey", "keyspace", kViolet, Vec2(60.0f + kPitch * 7.0f, y), Vec2(kPitch * 2.0f + kKey, kKey));
    // Two rows high: 116 + 104 = 220, from 30 to 250. The done key below starts at 262 and ends at
    // 482, level with the bottom row.
    Button& erase = wide("DeleteKey", "keydelete", kPink, Vec2(column, 30.0f), Vec2(180.0f, kPitch + kKey));
    Button& done = wide("DoneKey", "keydone", kGreen, Vec2(column, 30.0f + kPitch * 2.0f),
                        Vec2(180.0f, kPitch + kKey));
    shift.onClick.AddListener([ref] {
      if (ref) ref->ToggleCase();
    });
    space.onClick.AddListener([ref] {
      if (ref) ref->Type(" ");
    });
    erase.onClick.AddListener([ref] {
      if (ref) ref->Erase();
    });
    done.onClick.AddListener([ref] {
      if (ref) ref->Done();
    });
    keys.caseKey = &shift;
    keys.spaceKey = &space;
    keys.deleteKey = &erase;
    keys.doneKey = &done;
    nameKeys_ = &keys;
  }

  // A template so that each pop-up can pass its own lambda for closing. The button only runs that
  // action and does not hide the panel itself.
  template <class F>
  Button& CloseButton(SceneObject& panel, F action) {
    Button& close =
        BigButton(panel, "CloseButton", nullptr, kPink, kTopRight, Vec2(-26.0f, 26.0f), Vec2(104.0f));
    UiBuilder::CreateImage(close.Owner(), "Cross", Sprites::Get().Find("cross"), Color::White, kCentre,
                           Vec2(0.0f, -5.0f), Vec2(54.0f))
        .raycastTarget = false;
    close.onClick.AddListener(std::move(action));
    return close;
  }

  // The tile template: background, icon, name, rarity, status mark and selection frame.
  Template TileTemplate() {
    // The body captures nothing and works only on the root it is given, so it can run after the
    // builder has gone. The tiles themselves are made elsewhere, from the template handed to the
    // menu.
    return Template("SkinTile", [](SceneObject& root) {
      // The root does not come from UiBuilder, so its layer and its rect transform have to be set
      // by hand.
      root.SetLayer(Layers::UI);
      RectTransform& rect = root.AddComponent<RectTransform>();
      rect.sizeDelta = Vec2(220.0f, 262.0f);
      Image& background = root.AddComponent<Image>(MenuSprites::Find("tile-common"), Color::White);
      // Sliced, so the rounded corners keep their shape at whatever size the tile is drawn.
      background.type = Image::Type::Sliced;
      Button& button = root.AddComponent<Button>();
      button.targetGraphic = &background;
      root.AddComponent<PressFeedback>();
      SkinButton& tile = root.AddComponent<SkinButton>();
      tile.background = &background;
      Image& icon =
          UiBuilder::CreateImage(root, "Icon", nullptr, Color::White, kTop, Vec2(0.0f, 34.0f), Vec2(184.0f));
      icon.preserveAspect = true;
      icon.raycastTarget = false;
      tile.icon = &icon;
      Text& type = UiBuilder::CreateText(root, "Type", "", 26.0f, Color::White, kTopLeft, Vec2(16.0f, 8.0f),
                                         Vec2(150.0f, 36.0f), Text::Alignment::MiddleLeft);
      type.bold = true;
      Shadow& typeShadow = type.Owner().AddComponent<Shadow>();
      typeShadow.effectColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
      typeShadow.effectDistance = Vec2(0.0f, 2.0f);
      tile.typeText = &type;
      Text& name = UiBuilder::CreateText(root, "Name", "", 30.0f, Color::White, kBottom, Vec2(0.0f, -10.0f),
                                         Vec2(204.0f, 44.0f));
      name.bold = true;
      name.wrap = false;
      name.bestFit = true;
      name.maxSize = 30.0f;
      name.minSize = 16.0f;
      UIOutline& nameOutline = name.Owner().AddComponent<UIOutline>();
      nameOutline.effectColor = Color(0.15f, 0.1f, 0.35f, 0.55f);
      nameOutline.m_size = 2.0f;
      tile.nameText = &name;
      Image& state = UiBuilder::CreateImage(root, "State", nullptr, Color::White, kTopRight,
                                            Vec2(6.0f, -6.0f), Vec2(70.0f));
      state.raycastTarget = false;
      tile.state = &state;
      Image& selector = UiBuilder::CreateImage(root, "Selector", MenuSprites::Find("frame"), kSelector,
                                               kCentre, Vec2(0.0f), Vec2(0.0f));
      // A negative margin: the frame reaches 8 units beyond the tile on each side, so it surrounds
      // the tile and does not cover its edge.
      selector.Rect().Stretch(-8.0f);
      selector.raycastTarget = false;
      // Off by default, so a new tile does not look like the previewed one. The tile component
      // gets the object to switch it on.
      selector.Owner().SetActive(false);
      tile.selector = &selector.Owner();
      Ref<SkinButton> self(&tile);
      button.onClick.AddListener([self] {
        if (self) self->Select();
      });
      AudioClipRef click = GameSounds::Clip("click");
      // Looks the menu up at each press, because the template belongs to no particular Menu and
      // has no builder whose music source it could capture. Without a menu or a source the tile
      // simply makes no sound.
      button.onClick.AddListener([click] {
        if (Menu* m = Menu::Instance.Get(); m && m->musicSource) m->musicSource->PlayOneShot(click, 0.7f);
      });
    });
  }

  // Lays out two titled grids in one scrolling window, owned skins above the others, with the
  // preview's name and the select button beside them. The grids are left empty here; the menu gets
  // their holders and the tile template.
  void SkinPage() {
    SceneObject& root = Page("SkinPage");
    menu_->skinPage = &root;
    // Everything of the page sits in one child, hidden while the store lies over the page.
    SceneObject& page = UiBuilder::CreateStretched(root, "Content").Owner();
    // Kept so that Build can give it to CoveredBy once the store page exists.
    skinContent_ = &page;
    PageTitle(page, "skins");
    skinBack_ = &BackButton(page);

    Image& panel = UiBuilder::CreatePanel(page, "GridPanel", Color::FromHex(0xFFFFFFD9), kTopLeft,
                                          Vec2(40.0f, 180.0f), Vec2(780.0f, 860.0f));
    PopIn(panel.Owner());
    PlaceInPortrait(panel.Rect(), kTop, Vec2(0.0f, 300.0f));
    RectTransform& window = UiBuilder::CreateStretched(panel.Owner(), "Window", 18.0f);
    // Cuts off tiles scrolled past the window's edge, which would otherwise be drawn over the rest
    // of the page.
    window.Owner().AddComponent<RectMask>();
    // A plain see-through image, so the whole window takes drags and the wheel.
    UiBuilder::CreateImage(window.Owner(), "Catcher", nullptr, Color(1, 1, 1, 0), kCentre, Vec2(0.0f),
                           Vec2(0.0f))
        .Rect()
        .Stretch(0.0f);
    ScrollRect& scroll = window.Owner().AddComponent<ScrollRect>();
    RectTransform& content =
        UiBuilder::CreateElement(window.Owner(), "Content", kTopLeft, Vec2(0.0f), Vec2(0.0f, 400.0f));
    // Anchored along the whole top edge, so it is as wide as the window; the zero width in
    // sizeDelta means nothing is added to that. With the pivot at the top, a change in height
    // moves the lower end and leaves the first row in place.
    content.anchorMin = Vec2(0.0f, 0.0f);
    content.anchorMax = Vec2(1.0f, 0.0f);
    content.pivot = Vec2(0.5f, 0.0f);
    content.sizeDelta = Vec2(0.0f, 400.0f);
    StackLayout& stack = content.Owner().AddComponent<StackLayout>();
    stack.spacing = 10.0f;
    stack.padding = Vec4(6.0f, 6.0f, 6.0f, 16.0f);
    scroll.content = &content;

    const auto header = [&](const char* name, const char* key) {
      Text& h = UiBuilder::CreateText(content.Owner(), name, "", 42.0f, kInk, kTopLeft, Vec2(0.0f),
                                      Vec2(700.0f, 60.0f), Text::Alignment::MiddleLeft);
      h.bold = true;
      Translated(h, key);
    };
    const auto grid = [&](const char* name) -> Transform& {
      RectTransform& g =
          UiBuilder::CreateElement(content.Owner(), name, kTopLeft, Vec2(0.0f), Vec2(700.0f, 300.0f));
      GridLayout& layout = g.Owner().AddComponent<GridLayout>();
      // Three cells of 228 with two gaps of 12 take 708 units. The window is 780 - 2 * 18 = 744
      // wide, so a fourth column or much wider cells would not fit.
      layout.cellSize = Vec2(228.0f, 270.0f);
      layout.spacing = Vec2(12.0f, 14.0f);
      layout.columns = 3;
      layout.padding = Vec4(2.0f, 6.0f, 2.0f, 6.0f);
      return g.GetTransform();
    };
    // These four calls fix the order of the children under the stack: each header must be made
    // just before the grid it names.
    header("OwnedHeader", "owned");
    menu_->unlockedHolder = &grid("Owned");
    header("LockedHeader", "notowned");
    menu_->lockedHolder = &grid("Locked");

    menu_->skinButtonPrefab = TileTemplate();
    menu_->commonColorBox = MenuSprites::Find("tile-common");
    menu_->legendaryColorBox = MenuSprites::Find("tile-legendary");
    menu_->checkMark = Sprites::Get().Check();
    menu_->checkmarkColor = Color::FromHex(0x2ECC71FF);
    menu_->locked = GameSprites::Lock();

    Text& previewName = UiBuilder::CreateText(page, "PreviewName", "", 62.0f, Color::White, kTop,
                                              Vec2(560.0f, 200.0f), Vec2(700.0f, 90.0f));
    previewName.bold = true;
    previewName.wrap = false;
    // Names are shown letter for letter, so a bracket in one is not read as a formatting tag.
    previewName.richText = false;
    Outlined(previewName, kGrape, 5.0f);
    menu_->previewNameText = &previewName;

    Button& select = BigButton(page, "SelectButton", nullptr, kGreen, kBottom, Vec2(560.0f, -60.0f),
                               Vec2(520.0f, 160.0f), 60.0f);
    // On a wide screen the button sits 560 right of centre, under the preview and beside the grid.
    // Upright there is no room beside the grid, so it moves to the middle.
    PlaceInPortrait(*select.Owner().GetComponent<RectTransform>(), Vec2(0.0f, -60.0f));
    select.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->SelectSkin();
    });
    // The menu gets the button because it was made with no label key, so its text is not set here.
    // The builder keeps it as well, as the page's first focus target.
    menu_->selectButton = &select;
    selectButton_ = &select;
  }

  // A store card: a title, the turning preview with its sparkle, and a price button.
  Image& StoreCard(SceneObject& page, const char* name, const char* key, Color color, Vec2 anchor,
                   Vec2 position, Ref<Image>& preview, Ref<Image>& star, std::shared_ptr<Sprite> currency,
                   const char* price) {
    // The preview and star parameters are outputs: they point at the menu's own Ref fields, which
    // are filled in here. The anchor also picks the upright place: the top left card goes to 300
    // and ends at 940, and the other goes to 970, which leaves a gap of 30.
    Image& card = UiBuilder::CreatePanel(page, name, color, anchor, position, Vec2(620.0f, 640.0f));
    PopIn(card.Owner());
    // Upright, the cards stand one above the other, centred.
    PlaceInPortrait(card.Rect(), kTop, Vec2(0.0f, anchor == kTopLeft ? 300.0f : 970.0f));
    Text& title = UiBuilder::CreateText(card.Owner(), "Title", "", 46.0f, Color::White, kTop,
                                        Vec2(0.0f, 26.0f), Vec2(580.0f, 70.0f));
    title.bold = true;
    Outlined(title, Color(0.2f, 0.1f, 0.35f, 0.45f), 3.0f);
    Translated(title, key);
    // Placed by its centre: the preview starts at 112 and is 320 high, so its middle is at 112 +
    // 160 = 272. Move the preview and this number must move with it.
    Image& halo = UiBuilder::CreateImage(card.Owner(), "Halo", MenuSprites::Find("burst"),
                                         Color(1, 1, 1, 0.6f), kTop, Vec2(0.0f, 272.0f), Vec2(360.0f));
    halo.Rect().pivot = Vec2(0.5f);  // it turns about its middle
    halo.raycastTarget = false;
    auto spin = std::make_shared<PropertyClip>("Spin");
    // A steady 30 degrees per second; the linear ease keeps the turn from slowing where the loop
    // joins.
    spin->AddLocalEuler("", {{0.0f, Vec3(0.0f)}, {12.0f, Vec3(0.0f, 0.0f, 360.0f)}},
                        PropertyClip::Ease::Linear);
    spin->SetLoop(true);
    halo.Owner().AddComponent<PropertyAnimator>(spin);
    Image& picture = UiBuilder::CreateImage(card.Owner(), "Preview", GameSprites::Star(), Color::White, kTop,
                                            Vec2(0.0f, 112.0f), Vec2(320.0f));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    preview = &picture;
    // Starts fully transparent, so nothing is seen until code with access to the star field raises
    // its opacity.
    Image& sparkle = UiBuilder::CreateImage(card.Owner(), "Sparkle", Sprites::Get().Find("sparkle"),
                                            Color(1, 1, 1, 0), kTop, Vec2(170.0f, 110.0f), Vec2(96.0f));
    sparkle.raycastTarget = false;
    star = &sparkle;
    Button& buy = BigButton(card.Owner(), "BuyButton", nullptr, kGreen, kBottom, Vec2(0.0f, -30.0f),
                            Vec2(420.0f, 140.0f), 60.0f);
    Text& label = *buy.Owner().Find("Label")->GetComponent<Text>();
    // The price is only the text on the button. The buy listeners pass no amount, so changing it
    // here does not change what a skin costs.
    label.SetText(price);
    label.Rect().SetOffsets(Vec2(120.0f, 4.0f), Vec2(-20.0f, -12.0f));
    UiBuilder::CreateImage(buy.Owner(), "Currency", std::move(currency), Color::White, kLeft,
                           Vec2(34.0f, -4.0f), Vec2(92.0f))
        .raycastTarget = false;
    // Added in the order the cards are built; StorePage picks them by index and Focus starts on
    // the first.
    buyButtons_.push_back(&buy);
    return card;
  }

  // A wide button with its icon on the left and the label moved right to clear it. The badge is
  // for offers paid for by watching an advertisement.
  Button& OfferButton(SceneObject& page, const char* name, const char* key, std::shared_ptr<Sprite> icon,
                      Color color, Vec2 anchor, Vec2 position, bool adBadge) {
    Button& b = BigButton(page, name, key, color, anchor, position, Vec2(620.0f, 150.0f), 46.0f);
    Text& label = *b.Owner().Find("Label")->GetComponent<Text>();
    label.Rect().SetOffsets(Vec2(140.0f, 4.0f), Vec2(-20.0f, -12.0f));
    UiBuilder::CreateImage(b.Owner(), "Icon", std::move(icon), Color::White, kLeft, Vec2(30.0f, -5.0f),
                           Vec2(100.0f))
        .raycastTarget = false;
    if (adBadge) {
      Image& back = UiBuilder::CreatePanel(b.Owner(), "AdBadge", Color::FromHex(0x3B2C6EFF), kTopRight,
                                           Vec2(-14.0f, -14.0f), Vec2(120.0f, 46.0f), false);
      back.raycastTarget = false;
      Text& badge = UiBuilder::CreateText(back.Owner(), "Text", "", 28.0f, Color::White, kCentre, Vec2(0.0f),
                                          Vec2(0.0f));
      badge.Rect().Stretch(0.0f);
      badge.bold = true;
      Translated(badge, "adlabel");
    }
    return b;
  }

  void StorePage() {
    SceneObject& page = Page("StorePage");
    menu_->storePage = &page;
    PageTitle(page, "store");
    storeBack_ = &BackButton(page);
    StoreCard(page, "CommonCard", "commonskin", kBlue, kTopLeft, Vec2(40.0f, 180.0f), menu_->common,
              menu_->star1, GameSprites::Coin(), "1000");
    StoreCard(page, "LegendaryCard", "legendaryskin", kViolet, kTopRight, Vec2(-40.0f, 180.0f),
              menu_->legendary, menu_->star2, GameSprites::Gem(), "100");
    // Index 0 is the common card and 1 the legendary one, from the order of the two StoreCard
    // calls above. Swap those calls and the purchases would be swapped too.
    buyButtons_[0]->onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->BuyCommonSkin();
    });
    buyButtons_[1]->onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->BuyLegendarySkin();
    });
    OfferButton(page, "FreeCoinsButton", "freecoins", GameSprites::Coin(), kGold, kBottomLeft,
                Vec2(40.0f, -50.0f), true)
        .onClick.AddListener([m = Ref<Menu>(menu_)] {
          if (m) m->BuyCoins();
        });
    OfferButton(page, "FreeGemsButton", "freegems", GameSprites::Gem(), kViolet, kBottomRight,
                Vec2(-40.0f, -50.0f), true)
        .onClick.AddListener([m = Ref<Menu>(menu_)] {
          if (m) m->BuyGems();
        });
    Button& potion = OfferButton(page, "PotionButton", "potion", MenuSprites::Find("potion"), kPink, kBottom,
                                 Vec2(0.0f, -50.0f), false);
    // Made smaller than the other offers to fit between them in one row: 660 + 520 + 660 = 1840
    // units, where the usual 620 would need 1940.
    potion.Owner().GetComponent<RectTransform>()->sizeDelta = Vec2(520.0f, 130.0f);
    // Upright, the three offers stand in a column, centred.
    PlaceInPortrait(*page.Find("FreeCoinsButton")->GetComponent<RectTransform>(), kBottom, Vec2(0.0f, -390.0f));
    // Measured from the bottom edge, the potion covers 50 to 180, the gems 220 to 370 and the
    // coins 390 to 540, so none of them overlap. The potion needs no second place, as it is
    // already centred.
    PlaceInPortrait(*page.Find("FreeGemsButton")->GetComponent<RectTransform>(), kBottom, Vec2(0.0f, -220.0f));
    potion.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->BuyPoison();
    });
    // Rises past its goal to 1.08 at 0.7 and eases back to 1 at the end, so whatever it drives
    // lands with a small bounce.
    menu_->animationCurve =
        AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  }

  void GiftPage() {
    SceneObject& page = Page("GiftPage");
    menu_->giftPage = &page;
    Text& title = UiBuilder::CreateText(page, "Title", "", 96.0f, Color::White, kTop, Vec2(0.0f, 40.0f),
                                        Vec2(1000.0f, 130.0f));
    title.bold = true;
    Outlined(title, kGrape, 6.0f, true);
    Translated(title, "newskin");
    Text& name = UiBuilder::CreateText(page, "SkinName", "", 64.0f, Color::White, kTop, Vec2(0.0f, 170.0f),
                                       Vec2(1000.0f, 90.0f));
    name.bold = true;
    name.richText = false;
    Outlined(name, kGrape, 4.0f);
    menu_->giftSkinNameText = &name;

    Text& hint = UiBuilder::CreateText(page, "TapHint", "", 72.0f, Color::White, kBottom, Vec2(0.0f, -90.0f),
                                       Vec2(1000.0f, 110.0f));
    hint.bold = true;
    Outlined(hint, kGrape, 5.0f);
    Translated(hint, "tapgift");
    // A swell to 110 percent and back every 0.9 s, starting and ending at full size so that it
    // repeats smoothly.
    auto pulse = std::make_shared<PropertyClip>("Pulse");
    pulse->AddLocalScale("", {{0.0f, Vec3(1.0f)}, {0.45f, Vec3(1.1f, 1.1f, 1.0f)}, {0.9f, Vec3(1.0f)}});
    pulse->SetLoop(true);
    hint.Owner().AddComponent<PropertyAnimator>(pulse);
    // The menu gets the object and not the text, as it only needs to show or hide the hint.
    menu_->giftTapHint = &hint.Owner();

    Button& use = BigButton(page, "UseButton", nullptr, kGreen, kBottom, Vec2(0.0f, -60.0f),
                            Vec2(520.0f, 160.0f), 60.0f);
    use.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->UseSkin();
    });
    // Hidden at first, because it takes the same place at the bottom of the page as the tap hint.
    // The back button below is hidden too, so the page opens with nothing to press but the gift.
    use.Owner().SetActive(false);
    menu_->useButton = &use;
    giftUse_ = &use;
    Button& back = BackButton(page);
    back.Owner().SetActive(false);
    menu_->giftBackButton = &back.Owner();
    giftBack_ = &back;
  }

  void RewardPage() {
    SceneObject& page = Page("RewardPage");
    menu_->rewardPage = &page;
    PageTitle(page, "rewards");

    SceneObject& crown =
        UiBuilder::CreateElement(page, "Crown", kLeft, Vec2(160.0f, -60.0f), Vec2(460.0f)).Owner();
    Image& burst = UiBuilder::CreateImage(crown, "Burst", MenuSprites::Find("burst"),
                                          Color::FromHex(0xFFF3B0FF), kCentre, Vec2(0.0f), Vec2(520.0f));
    burst.raycastTarget = false;
    auto spin = std::make_shared<PropertyClip>("Spin");
    spin->AddLocalEuler("", {{0.0f, Vec3(0.0f)}, {10.0f, Vec3(0.0f, 0.0f, 360.0f)}},
                        PropertyClip::Ease::Linear);
    spin->SetLoop(true);
    burst.Owner().AddComponent<PropertyAnimator>(spin);
    UiBuilder::CreateImage(crown, "Picture", GameSprites::Crown(), Color::White, kCentre, Vec2(0.0f, -20.0f),
                           Vec2(300.0f))
        .raycastTarget = false;
    Text& won = UiBuilder::CreateText(crown, "Won", "", 50.0f, Color::White, kBottom, Vec2(0.0f, 30.0f),
                                      Vec2(640.0f, 80.0f));
    won.bold = true;
    Outlined(won, kGrape, 4.0f);
    Translated(won, "tournamentwon");
    PopIn(crown);
    // Off until the menu shows it for a won tournament. The pop-in added above plays at that
    // moment, since it runs whenever its object is shown.
    crown.SetActive(false);
    menu_->crown = &crown;

    // Holds three pills of 140 with gaps of 30: they start at 0, 170 and 340 and end at 480, the
    // height given here.
    SceneObject& totals =
        UiBuilder::CreateElement(page, "Totals", kRight, Vec2(-80.0f, -20.0f), Vec2(520.0f, 480.0f)).Owner();
    PopIn(totals);
    menu_->rewardCoinsText =
        &CountPill(totals, "Coins", GameSprites::Coin(), kTop, Vec2(0.0f, 0.0f), Vec2(520.0f, 140.0f), 80.0f);
    menu_->rewardGemsText =
        &CountPill(totals, "Gems", GameSprites::Gem(), kTop, Vec2(0.0f, 170.0f), Vec2(520.0f, 140.0f), 80.0f);
    menu_->rewardTrophiesText = &CountPill(totals, "Trophies", GameSprites::Trophy(), kTop,
                                           Vec2(0.0f, 340.0f), Vec2(520.0f, 140.0f), 80.0f);
    // Gives the reward counts a roll of 1.4 s. This works only after CountPill has run for all
    // three, as it is what adds the component fetched here.
    for (Text* t :
         {menu_->rewardCoinsText.Get(), menu_->rewardGemsText.Get(), menu_->rewardTrophiesText.Get()}) {
      t->Owner().GetComponent<CountUpText>()->duration = 1.4f;
    }

    Button& next = BigButton(page, "ContinueButton", "continue", kGreen, kBottomRight, Vec2(-48.0f, -48.0f),
                             Vec2(520.0f, 170.0f), 70.0f);
    // Leaves the page through the same Menu::Back as the arrow buttons; this page has no arrow of
    // its own.
    next.onClick.AddListener([m = Ref<Menu>(menu_)] {
      if (m) m->Back();
    });
    rewardNext_ = &next;

    // A round of the tournament just played, again, from the player's view.
    for (int i = 0; i < 3; ++i) {
      const std::string name = "WatchRound" + std::to_string(i + 1);
      const std::string key = "watchround" + std::to_string(i + 1);
      // Stacked upwards from the bottom with the first round on top: the offsets are -268, -158
      // and -48 for i = 0, 1 and 2. The step of 110 leaves 14 between buttons 96 high.
      Button& watch = BigButton(page, name.c_str(), key.c_str(), kBlue, kBottomLeft,
                                Vec2(48.0f, -48.0f - 110.0f * static_cast<float>(2 - i)), Vec2(460.0f, 96.0f), 36.0f);
      // Names and keys count from 1, but the index passed on counts from 0, so "WatchRound1" asks
      // for round 0.
      watch.onClick.AddListener([m = Ref<Menu>(menu_), i] {
        if (m) m->WatchRound(i);
      });
      watch.Owner().SetActive(false);
      // Added in round order, so a button's position in the list is the index its listener passes.
      menu_->watchAgainButtons.push_back(&watch);
    }
  }

  void LoadPage() {
    SceneObject& page = Page("LoadPage");
    menu_->loadPage = &page;
    Image& band = UiBuilder::CreatePanel(page, "Band", Color::FromHex(0x5B2A9EE6), kBottom,
                                         Vec2(0.0f, -60.0f), Vec2(900.0f, 170.0f));
    PopIn(band.Owner());
    Text& label =
        UiBuilder::CreateText(band.Owner(), "Label", "", 70.0f, Color::White, kLeft, Vec2(60.0f, -4.0f),
                              Vec2(560.0f, 120.0f), Text::Alignment::MiddleLeft);
    label.bold = true;
    Translated(label, "loading");
    for (int i = 0; i < 3; ++i) {
      Image& dot = UiBuilder::CreateImage(band.Owner(), "Dot", Sprites::Get().Circle(), kFocus, kRight,
                                          Vec2(-210.0f + 70.0f * float(i), 0.0f), Vec2(44.0f));
      dot.raycastTarget = false;
      // Each dot runs 0.15 of a cycle behind the one before, about 0.135 s, so the bob travels
      // from left to right like a wave.
      dot.Owner().AddComponent<PropertyAnimator>(BobClip(0.9f, 16.0f, -0.15f * float(i), true));
    }
  }

  // A child of the canvas itself and not of a page, so switching pages does not hide it; the menu
  // gets the object to show or hide as needed. Two pills of 270 in 560 leave a gap of 20 between
  // them.
  void Wallet() {
    SceneObject& wallet =
        UiBuilder::CreateElement(*root_, "Wallet", kTopRight, Vec2(-40.0f, 40.0f), Vec2(560.0f, 100.0f))
            .Owner();
    menu_->wallet = &wallet;
    menu_->coinsText =
        &CountPill(wallet, "Coins", GameSprites::Coin(), kTopLeft, Vec2(0.0f), Vec2(270.0f, 96.0f), 50.0f);
    menu_->gemsText =
        &CountPill(wallet, "Gems", GameSprites::Gem(), kTopRight, Vec2(0.0f), Vec2(270.0f, 96.0f), 50.0f);
  }

  // One pop-up shared by all messages and purchases. Its title, content, confirm label and price
  // start empty and are handed to the menu to fill; only closing is wired here.
  void PopUp() {
    SceneObject& layer = Page("PopUp");
    menu_->popUp = &layer;
    Dim(layer);
    Image& panel = UiBuilder::CreatePanel(layer, "Panel", kPanel, kCentre, Vec2(0.0f), Vec2(940.0f, 600.0f));
    PopIn(panel.Owner());
    Text& title = UiBuilder::CreateText(panel.Owner(), "Title", "", 72.0f, Color::White, kTop,
                                        Vec2(0.0f, 24.0f), Vec2(700.0f, 110.0f));
    title.bold = true;
    title.wrap = false;
    title.bestFit = true;
    title.maxSize = 72.0f;
    title.minSize = 36.0f;
    Outlined(title, kGrape, 6.0f, true);
    menu_->popUpTitle = &title;
    Text& content = UiBuilder::CreateText(panel.Owner(), "Content", "", 46.0f, kInk, kCentre,
                                          Vec2(0.0f, -20.0f), Vec2(800.0f, 260.0f));
    content.bestFit = true;
    content.maxSize = 46.0f;
    content.minSize = 26.0f;
    menu_->popUpContent = &content;
    popUpClose_ = &CloseButton(panel.Owner(), [m = Ref<Menu>(menu_)] {
      if (m) m->ClosePopUp();
    });

    // No click sound of its own: its actions are cleared with every close, and each has its own sound.
    Image& confirmImage = UiBuilder::CreateImage(panel.Owner(), "Confirm", Sprites::Get().ButtonPanel(),
                                                 kGreen, kBottom, Vec2(0.0f, -40.0f), Vec2(460.0f, 150.0f));
    confirmImage.type = Image::Type::Sliced;
    // Made by hand because BigButton would add a click listener. For the same reason the press
    // feedback and the label's shadow are added separately.
    Button& confirm = confirmImage.Owner().AddComponent<Button>();
    confirm.targetGraphic = &confirmImage;
    confirmImage.Owner().AddComponent<PressFeedback>();
    menu_->popUpConfirm = &confirm;
    Text& label = UiBuilder::CreateText(confirmImage.Owner(), "Label", "", 60.0f, Color::White, kCentre,
                                        Vec2(0.0f, -4.0f), Vec2(420.0f, 120.0f));
    label.bold = true;
    label.wrap = false;
    Shadow& drop = label.Owner().AddComponent<Shadow>();
    drop.effectColor = Color(0.0f, 0.0f, 0.0f, 0.22f);
    drop.effectDistance = Vec2(0.0f, 3.0f);
    menu_->popUpConfirmText = &label;
    Text& price =
        UiBuilder::CreateText(confirmImage.Owner(), "Price", "", 60.0f, Color::White, kCentre,
                              Vec2(40.0f, -4.0f), Vec2(300.0f, 120.0f), Text::Alignment::MiddleLeft);
    price.bold = true;
    price.wrap = false;
    menu_->popUpConfirmPriceText = &price;
    // Under the price label, so hiding the label hides them too.
    Image& coin = UiBuilder::CreateImage(price.Owner(), "Coin", GameSprites::Coin(), Color::White, kLeft,
                                         Vec2(-100.0f, 0.0f), Vec2(88.0f));
    coin.raycastTarget = false;
    menu_->popUpCoin = &coin.Owner();
    // The coin and the gem take the same spot, so only one should be on at a time. In the 460 wide
    // button the price text starts at 120 and the icon covers 20 to 108, left of it.
    Image& gem = UiBuilder::CreateImage(price.Owner(), "Gem", GameSprites::Gem(), Color::White, kLeft,
                                        Vec2(-100.0f, 0.0f), Vec2(88.0f));
    gem.raycastTarget = false;
    menu_->popUpGem = &gem.Owner();
    // The price and the plain label overlap in the middle of the button, so the pop-up starts with
    // the label alone.
    price.Owner().SetActive(false);
  }

  // --- The settings page (built by game/round/SettingsPage), opened from the main page ---

  void SettingsHook() {
    // Sits under the wallet, which ends at 40 + 100 = 140, with a gap of 24. It is a child of the
    // main page, so it goes away with that page.
    Button& open = BigButton(*menu_->mainPage, "SettingsButton", nullptr, kViolet, kTopRight,
                             Vec2(-40.0f, 164.0f), Vec2(128.0f, 120.0f));
    UiBuilder::CreateImage(open.Owner(), "Gear", SettingsPage::GearIcon(), Color::White, kCentre,
                           Vec2(0.0f, -5.0f), Vec2(84.0f))
        .raycastTarget = false;
    SettingsPage& page = BuildSettingsPage(*root_, nullptr);
    // The listeners hold a Ref to the page's object, and opening or closing just switches that
    // object. Menu takes no part in it, unlike with the other pages.
    const Ref<SceneObject> shown(&page.Owner());
    page.backButton->onClick.AddListener([shown] {
      if (shown) shown->SetActive(false);
    });
    open.onClick.AddListener([shown] {
      if (shown) shown->SetActive(true);
    });
    settingsPage_ = &page;
  }

  // Gives the pad navigator a list of layers, each with its root, the button that goes back and
  // the control to start on. Runs last because it reads the buttons and pages kept by the steps
  // before it.
  void Focus() {
    Image& ring = UiBuilder::CreateImage(*root_, "FocusRing", MenuSprites::Find("focus-ring"), kFocus,
                                         kTopLeft, Vec2(0.0f), Vec2(100.0f));
    ring.raycastTarget = false;
    ring.Owner().SetActive(false);
    MenuNavigator& nav = root_->AddComponent<MenuNavigator>();
    nav.focusRing = &ring.Rect();
    // The order of the calls below is part of the behaviour: what can lie on top comes first, such
    // as the name keys before the profile pop-up and the store before the skin page, and the main
    // page is last. Put a new page ahead of those it can cover.
    const auto layer = [&](Ref<SceneObject> root, Button* back, Selectable* first) {
      nav.layers.push_back({std::move(root), back, first});
    };
    if (nameKeys_) {
      // Reading front() needs at least one letter key, which the rows in NameKeys provide.
      layer(nameKeys_->page, nameKeys_->doneKey.Get(), nameKeys_->letterKeys.front().Get());
      // The result tells the navigator whether the on-screen keys took the field; it is false once
      // the keyboard has gone.
      nav.padTyping = [keys = Ref<NameKeyboard>(nameKeys_)](InputField& field) {
        if (!keys) return false;
        keys->Open(field);
        return true;
      };
    }
    if (settingsPage_)
      layer(&settingsPage_->Owner(), settingsPage_->backButton.Get(), settingsPage_->FirstControl());
    layer(menu_->popUp, popUpClose_, menu_->popUpConfirm.Get());
    layer(menu_->profilePopUp, profileClose_, nameField_);
    layer(menu_->giftPage, giftBack_, giftUse_);
    // The page has a single way on, so the continue button serves both as the back button and as
    // the first control.
    layer(menu_->rewardPage, rewardNext_, rewardNext_);
    layer(menu_->storePage, storeBack_, buyButtons_.empty() ? nullptr : buyButtons_[0]);
    layer(menu_->skinPage, skinBack_, selectButton_);
    layer(courses_.page, courses_.back, courses_.first);
    // No back button: there is no page behind this one to return to.
    layer(menu_->mainPage, nullptr, playButton_);
  }

  Scene& scene_;
  // This and the pointers below stay null until their build step has run, so a step may use only
  // what an earlier one has set.
  Menu* menu_ = nullptr;
  SceneObject* root_ = nullptr;
  Button* playButton_ = nullptr;
  Button* profileClose_ = nullptr;
  InputField* nameField_ = nullptr;
  NameKeyboard* nameKeys_ = nullptr;
  Button* skinBack_ = nullptr;
  SceneObject* skinContent_ = nullptr;
  Button* selectButton_ = nullptr;
  Button* storeBack_ = nullptr;
  // Holds the common card's button and then the legendary one's.
  std::vector<Button*> buyButtons_;
  Button* giftUse_ = nullptr;
  Button* giftBack_ = nullptr;
  Button* rewardNext_ = nullptr;
  Button* popUpClose_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  CourseEntries courses_;
};

// Plays back a won three-round tournament's record and asks the level sequence for the menu, as the
// last round's ceremony does, so the reward page can be looked at without playing.
class TournamentReplay : public Behaviour {
 public:
  void OnStart() override {
    LevelManager* levels = LevelManager::Instance.Get();
    // Without a level sequence there is nowhere to keep the record, so nothing is recorded and no
    // menu is asked for.
    if (!levels) return;
    using Type = LevelInfo::Type;
    // Empties the record first, so that rounds kept from before do not mix with the three wins
    // below.
    levels->tournament.Clear();
    levels->tournament.Record({LevelResult::Result::Win, {Type::Beginning, "Beginning", ""}});
    levels->tournament.Record({LevelResult::Result::Win, {Type::Middle, "Middle", ""}});
    levels->tournament.Record({LevelResult::Result::Win, {Type::End, "End", ""}});
    levels->LoadNextLevel(Type::Menu, 0.0f, false);
  }
};

}  // namespace

// The scene holds just the session objects and the replay. The replay acts in OnStart, after
// building, when it looks for the LevelManager instance.
void BuildRewardCheck(Scene& scene) {
  AddSessionObjects(scene);
  scene.CreateObject("Replay").AddComponent<TournamentReplay>();
}

// The builder is a temporary that is gone once the scope ends; what it made belongs to the scene.
void BuildMenu(Scene& scene) {
  // In one build scope: every field is set before any creation hook reads it.
  scene.Manager().Build([&] { MenuBuilder(scene).Build(); });
}

}  // namespace romp
