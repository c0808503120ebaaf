/*
 * Builds the round's HUD and the name tags in code. BuildGameCanvas creates the elements from the
 * top of the hierarchy down, attaches their clips and helper components, and stores references in
 * the GameCanvas that other code uses to show and fill them. Elements under GameplayUI vanish
 * together with it, while the level name, the banner and the remaining count hang from the canvas
 * root and can show without it. The clip helpers hold the timings, and BigText gives the large
 * texts their common look.
 */
#include "game/round/GameCanvasLayout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/PropertyAnimator.h"
#include "engine/animation/PropertyClip.h"
#include "engine/core/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/JumpButton.h"
#include "game/art/GameSprites.h"
#include "game/art/HudSprites.h"
#include "game/effects/UIOutline.h"
#include "game/obstacles/AnimationEvent.h"
#include "game/round/SpectateKeys.h"
#include "game/round/TextPop.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

using Ease = PropertyClip::Ease;

const Color kInk = Color::FromHex(0x2E2260FF);       // deep violet: outlines and dark text
const Color kGlass = Color::FromHex(0x2E226094);     // see-through panel behind counters
const Color kButter = Color::FromHex(0xFFE58FFF);    // captions
const Color kSpectate = Color::FromHex(0x7C5CFFFF);  // the spectating control

// A bold white text with a deep violet drop shadow that keeps it readable over bright courses. The
// biggest ones (counts, banners) also get a thick outline with a shine on the top of every letter.
Text& BigText(SceneObject& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
              Vec2 position, Vec2 box, Color colour = Color::White, bool outline = false) {
  Text& t = UiBuilder::CreateText(parent, name, text, size, colour, anchor, position, box);
  t.bold = true;
  t.wrap = false;
  if (outline) {
    UIOutline& o = t.Owner().AddComponent<UIOutline>();
    o.effectColor = kInk;
    // Outline and shadow grow with the letters but never fall below 3: size 320 gives an outline
    // of 11.2, while size 84 would give 2.94 and gets 3.
    o.m_size = std::max(3.0f, size * 0.035f);
    o.glintEffect = true;
    o.glintVertex = 0;
    o.glintWidth = 1;
    o.glintColor = kButter;
  }
  Shadow& shadow = t.Owner().AddComponent<Shadow>();
  shadow.effectColor = Color(kInk.r, kInk.g, kInk.b, 0.85f);
  shadow.effectDistance = Vec2(0.0f, std::max(3.0f, size * 0.045f));
  return t;
}

std::shared_ptr<PropertyClip> PopClip(const std::string& name, float from) {
  auto clip = std::make_shared<PropertyClip>(name);
  clip->AddLocalScale(
      "", {{0.0f, Vec3(from, from, 1.0f)}, {0.16f, Vec3(0.92f, 0.92f, 1.0f)}, {0.3f, Vec3(1.0f)}});
  return clip;
}

// Pops in, holds, slides off to the right, then switches the banner off.
std::shared_ptr<PropertyClip> BannerClip() {
  // The tracks share one timeline: the banner has popped in by 0.3 s, rests until 1.95 s and is
  // 2400 units to the right by 2.35 s. The closing event at kBannerSeconds, 2.4 s, must stay after
  // that slide, or the banner would vanish on its way out. The star stays at zero size until 0.2
  // s, so it bursts out after the banner has appeared.
  auto clip = std::make_shared<PropertyClip>("BannerShow");
  clip->AddLocalScale("",
                      {{0.0f, Vec3(0.3f, 0.3f, 1.0f)}, {0.16f, Vec3(1.12f, 1.12f, 1.0f)}, {0.3f, Vec3(1.0f)}})
      .AddFloat("", PropertyClip::MakeCurve({{0.0f, 0.0f}, {0.12f, 1.0f}}, Ease::Linear),
                Graphic::AlphaSetter())
      .AddLocalPosition("", {{0.0f, Vec3(0.0f)}, {1.95f, Vec3(0.0f)}, {2.35f, Vec3(2400.0f, 0.0f, 0.0f)}},
                        Ease::Flat)
      .AddLocalScale("Star",
                     {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(0.0f)}, {0.42f, Vec3(1.3f)}, {0.55f, Vec3(1.0f)}})
      .AddLocalEuler(
          "Star",
          {{0.2f, Vec3(0, 0, -40.0f)}, {0.55f, Vec3(0.0f)}, {1.2f, Vec3(0, 0, 12.0f)}, {1.9f, Vec3(0.0f)}})
      .AddEvent(kBannerSeconds, "SelfDisable");
  return clip;
}

// Slides down from above the screen with a little overshoot.
std::shared_ptr<PropertyClip> DropInClip() {
  // Positive y points down here: the clip starts 420 units above the resting place, passes 24
  // units below it at 0.38 s and settles at 0.55 s.
  auto clip = std::make_shared<PropertyClip>("DropIn");
  clip->AddLocalPosition("", {{0.0f, Vec3(0, -420.0f, 0)}, {0.38f, Vec3(0, 24.0f, 0)}, {0.55f, Vec3(0.0f)}});
  return clip;
}

// The stick sits in the bottom left corner and the jump button in the bottom right, their offsets
// pointing inward. Both are created and stored in the HUD even without a controller; only the
// controller's own references depend on it.
void AddTouchControls(SceneObject& root, GameCanvas& hud, MobileController* controller) {
  OnScreenJoystick& stick =
      UiBuilder::CreateJoystick(root, "Joystick", Vec2(0.0f, 1.0f), Vec2(90.0f, -90.0f), 340.0f);
  JumpButton& jump = JumpButton::Build(root, Vec2(1.0f, 1.0f), Vec2(-110.0f, -110.0f), 240.0f, controller);
  if (controller) {
    controller->joystick = &stick;
    controller->touchControls = {&stick.Owner(), &jump.Owner()};
  }
  hud.joystick = &stick.Owner();
  hud.jumpButton = &jump.Owner();
}

}  // namespace

GameCanvas& BuildGameCanvas(Scene& scene, const HudOptions& options) {
  // Everything is created inside one Build call, whose result is the reference handed back to the
  // caller. The canvas order of 5 puts the HUD over the name tags, which use 4.
  return scene.Manager().Build([&]() -> GameCanvas& {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "GameCanvas", 5);
    SceneObject& root = canvas.Owner();
    GameCanvas& hud = root.AddComponent<GameCanvas>();
    root.AddComponent<SpectateKeys>();

    // The parent of what belongs to play itself: the qualified counter, the count, the spectating
    // control and the touch controls. Hiding this one object hides them all, whatever their own
    // active state.
    SceneObject& gameplay = UiBuilder::CreateStretched(root, "GameplayUI").Owner();
    hud.gameplayUI = &gameplay;

    // The qualified counter, top middle.
    Image& panel = UiBuilder::CreatePanel(gameplay, "Qualified", kGlass, Vec2(0.5f, 0.0f), Vec2(0.0f, 28.0f),
                                          Vec2(360.0f, 160.0f), false);
    Text& caption = BigText(panel.Owner(), "Caption", "", 38.0f, Vec2(0.5f, 0.0f), Vec2(0.0f, 12.0f),
                            Vec2(340.0f, 48.0f), kButter);
    // The caption is created empty and gets its wording through this id, so no language is fixed
    // in the layout.
    caption.Owner().AddComponent<TranslateText>().id = "qualifiedcount";
    Text& count = BigText(panel.Owner(), "Count", "0/0", 84.0f, Vec2(0.5f, 1.0f), Vec2(0.0f, -10.0f),
                          Vec2(340.0f, 96.0f), Color::White, true);
    count.Owner().AddComponent<PropertyAnimator>(PopClip("CountPop", 1.35f), false);
    // The two texts that change during play pair their animator with a TextPop that is given the
    // text. The level name, the banner and the remaining count have an animator alone.
    count.Owner().AddComponent<TextPop>().text = &count;
    hud.qualifiedText = &count;

    // The count, big in the middle, popping at every number.
    SceneObject& counter =
        UiBuilder::CreateElement(gameplay, "Counter", Vec2(0.5f), Vec2(0.0f, -60.0f), Vec2(900.0f, 420.0f))
            .Owner();
    Text& number = BigText(counter, "Number", "3", 320.0f, Vec2(0.5f), Vec2(0.0f), Vec2(900.0f, 420.0f),
                           Color::White, true);
    number.Owner().AddComponent<PropertyAnimator>(PopClip("NumberPop", 2.2f), false);
    number.Owner().AddComponent<TextPop>().text = &number;
    counter.SetActive(false);
    hud.counter = &counter;
    hud.counterText = &number;

    // The spectating control, bottom middle.
    Button& next = UiBuilder::CreateButton(gameplay, "Spectating", "", kSpectate, Vec2(0.5f, 1.0f),
                                           Vec2(0.0f, -48.0f), Vec2(620.0f, 140.0f), 52.0f);
    if (SceneObject* label = next.Owner().Find("Label")) label->AddComponent<TranslateText>().id = "spectate";
    // The listener holds a Ref and tests it, so a click that comes after the HUD is gone does
    // nothing.
    next.onClick.AddListener([ref = Ref<GameCanvas>(&hud)] {
      if (ref) ref->SpectateNextPlayer();
    });
    next.Owner().SetActive(false);
    hud.spectating = &next.Owner();

    // Called in either mode, because the lines below and other users of the HUD expect both
    // references to be set; without touch controls the objects are merely switched off.
    AddTouchControls(gameplay, hud, options.controller);
    if (!options.touchControls) {
      hud.joystick->SetActive(false);
      hud.jumpButton->SetActive(false);
    }

    // The level name, dropping in during the opening flight; shown by the round driver.
    Image& map = UiBuilder::CreatePanel(root, "MapName", Color::White, Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f),
                                        Vec2(1100.0f, 180.0f));
    Text& mapText = BigText(map.Owner(), "Name", "", 96.0f, Vec2(0.5f), Vec2(0.0f, -6.0f),
                            Vec2(1060.0f, 150.0f), kSpectate);
    map.Owner().AddComponent<PropertyAnimator>(DropInClip());
    map.Owner().SetActive(false);
    hud.mapName = &map.Owner();
    hud.mapNameText = &mapText;

    // The banner: green with a star when the player qualifies, orange at the round's end. Outside the
    // in-round HUD, so it can play out while that is hidden.
    Image& banner = UiBuilder::CreateImage(root, "Banner", HudSprites::GreenBanner(), Color::White,
                                           Vec2(0.5f), Vec2(0.0f, -40.0f), Vec2(1300.0f, 300.0f));
    Text& bannerText = BigText(banner.Owner(), "Text", "", 120.0f, Vec2(0.5f), Vec2(0.0f, -16.0f),
                               Vec2(1080.0f, 200.0f), Color::White, true);
    // A child of the banner, so it pops and slides along with it. Its name must match the "Star"
    // that BannerClip's tracks address.
    Image& star = UiBuilder::CreateImage(banner.Owner(), "Star", GameSprites::Star(), Color::White,
                                         Vec2(0.5f, 0.0f), Vec2(0.0f, -140.0f), Vec2(190.0f, 190.0f));
    banner.Owner().AddComponent<PropertyAnimator>(BannerClip());
    banner.Owner().AddComponent<AnimationEvent>();
    banner.Owner().SetActive(false);
    hud.banner = &banner;
    hud.bannerText = &bannerText;
    hud.star = &star.Owner();
    // The banner starts with the green picture; the orange one is kept ready here for the round's
    // end, when the same image is reused.
    hud.orangeBanner = HudSprites::OrangeBanner();

    // The ceremony's remaining count, top middle, on its own object.
    Text& remainingText = BigText(root, "Remaining", "", 110.0f, Vec2(0.5f, 0.0f), Vec2(0.0f, 40.0f),
                                  Vec2(1400.0f, 170.0f), Color::White, true);
    remainingText.Owner().AddComponent<PropertyAnimator>(PopClip("RemainingPop", 0.5f));
    remainingText.Owner().SetActive(false);
    hud.remainingText = &remainingText;
    return hud;
  });
}

// The tags come back in creation order, so a caller can match them to runners by index; a count of
// 0 or less gives an empty list.
std::vector<Ref<Text>> BuildNameTags(Scene& scene, int count) {
  std::vector<Ref<Text>> tags;
  scene.Manager().Build([&] {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "NameTags", 4);
    for (int i = 0; i < count; ++i) {
      Text& tag =
          UiBuilder::CreateText(canvas.Owner(), "NameTag" + std::to_string(i), "", 40.0f, Color::White,
                                Vec2(0.0f), Vec2(0.0f), Vec2(520.0f, 60.0f), Text::Alignment::LowerCenter);
      // With y pointing down, a pivot of 1 is the lower edge, so the text stands on the point it
      // is placed at.
      tag.Rect().pivot = Vec2(0.5f, 1.0f);
      tag.bold = true;
      tag.wrap = false;
      tag.richText = false;  // a name is shown as typed
      Shadow& shadow = tag.Owner().AddComponent<Shadow>();
      shadow.effectColor = Color(kInk.r, kInk.g, kInk.b, 0.7f);
      shadow.effectDistance = Vec2(0.0f, 3.0f);
      // Only the text component is switched off; its object stays active.
      tag.SetEnabled(false);
      tags.emplace_back(&tag);
    }
  });
  return tags;
}

}  // namespace romp
