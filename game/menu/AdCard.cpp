/*
 * Builds the object tree of a full-screen advertisement card and hands its moving and changing
 * parts to an AdCardPage component. BuildAdCardPage puts the canvas and that component on a root
 * object, hangs the card beneath it, and fills the card with a backdrop, a panel and a reward
 * line. As each part is made, the page receives a pointer to it, so the page can drive it later
 * without searching by name. Those parts all sit below the page's own object and share its
 * lifetime. Fixed wording is attached by translation key through Translate.
 */
#include "game/menu/AdCard.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/GameSprites.h"
#include "game/effects/UIOutline.h"
#include "game/round/AdCardPage.h"
#include "game/round/PressFeedback.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Anchors are fractions of the parent with y running downwards, so parts anchored at the bottom
// take a negative y offset to move up into it.
const Vec2 kCentre(0.5f), kTopLeft(0.0f), kTopRight(1.0f, 0.0f), kBottom(0.5f, 1.0f);

// The labels that use this are created with empty text; the key given here is what selects their
// wording.
void Translate(Text& text, const char* key) {
  text.Owner().AddComponent<TranslateText>().id = key;
}

// A rounded label: the panel first, the text over it as its child.
Text& Badge(SceneObject& parent, const char* name, Color back, Color ink, Vec2 anchor, Vec2 position,
            Vec2 size, float fontSize, bool shadow = false) {
  Image& panel = UiBuilder::CreatePanel(parent, name, back, anchor, position, size, shadow);
  panel.raycastTarget = false;
  Text& text =
      UiBuilder::CreateText(panel.Owner(), "Text", "", fontSize, ink, kCentre, Vec2(0.0f), Vec2(0.0f));
  text.Rect().Stretch(0.0f);
  text.bold = true;
  text.wrap = false;
  return text;
}

}  // namespace

AdCardPage& BuildAdCardPage(SceneObject& parent) {
  Scene& scene = parent.GetScene();
  SceneObject& root = scene.CreateObject("AdCardPage", &parent);
  root.SetLayer(Layers::UI);
  // In front of every canvas of the game, the menu's pop-ups and the round's banners included.
  root.AddComponent<Canvas>().sortOrder = 1000;
  AdCardPage& page = root.AddComponent<AdCardPage>();

  // The visible parts all hang under this child, so switching page.card off hides the whole ad
  // while the page component on the root stays active.
  RectTransform& card = UiBuilder::CreateStretched(root, "Card");
  page.card = &card.Owner();
  // Covers the game and takes every press meant for it.
  UiBuilder::CreateImage(card.Owner(), "Backdrop", nullptr, Color::FromHex(0x2B1650F2), kCentre, Vec2(0.0f),
                         Vec2(0.0f))
      .Rect()
      .Stretch(0.0f);

  Image& panel = UiBuilder::CreatePanel(card.Owner(), "Panel", Color::FromHex(0xFF7AB6FF), kCentre,
                                        Vec2(0.0f), Vec2(1180.0f, 760.0f));
  page.panel = &panel.Rect();
  Image& glow = UiBuilder::CreatePanel(panel.Owner(), "Glow", Color::FromHex(0xFFB3D6FF), kTopLeft,
                                       Vec2(24.0f), Vec2(0.0f), false);
  glow.Rect().Stretch(24.0f);
  glow.raycastTarget = false;

  Translate(Badge(panel.Owner(), "Tag", Color::FromHex(0x3B2C6ECC), Color::White, kTopLeft,
                  Vec2(46.0f, 40.0f), Vec2(150.0f, 56.0f), 34.0f),
            "adlabel");

  Text& title = UiBuilder::CreateText(panel.Owner(), "Title", "ROMP", 230.0f, Color::White, kCentre,
                                      Vec2(0.0f, -150.0f), Vec2(900.0f, 260.0f));
  title.bold = true;
  title.wrap = false;
  UIOutline& outline = title.Owner().AddComponent<UIOutline>();
  outline.effectColor = Color::FromHex(0x6A2CB8FF);
  outline.m_size = 7.0f;
  outline.glintEffect = true;
  // Centre 0 with width 1 gives positions -1, 0 and 1. The -1 is clamped to 0, so the first two
  // vertices of each glyph quad light up.
  outline.glintVertex = 0;
  outline.glintWidth = 1;
  outline.glintColor = Color::FromHex(0xFFF2A8FF);
  page.title = &title.GetTransform();

  Text& tagline = UiBuilder::CreateText(panel.Owner(), "Tagline", "", 54.0f, Color::White, kCentre,
                                        Vec2(0.0f, 6.0f), Vec2(1080.0f, 80.0f));
  tagline.bold = true;
  tagline.wrap = false;  // one line in either language, shrunk to fit
  tagline.bestFit = true;
  tagline.maxSize = 54.0f;
  tagline.minSize = 30.0f;
  Shadow& taglineShadow = tagline.Owner().AddComponent<Shadow>();
  taglineShadow.effectColor = Color(0.35f, 0.1f, 0.45f, 0.5f);
  taglineShadow.effectDistance = Vec2(0.0f, 4.0f);
  Translate(tagline, "adtagline");

  const char* icons[] = {"coin", "gem", "trophy", "crown", "coin", "gem"};
  // The x offsets run from -375 to 375 in steps of 150, which centres the row on the panel and
  // leaves 38 units between icons 112 wide.
  for (int i = 0; i < 6; ++i) {
    Image& icon = UiBuilder::CreateImage(panel.Owner(), icons[i], GameSprites::Find(icons[i]), Color::White,
                                         kCentre, Vec2(-375.0f + 150.0f * float(i), 112.0f), Vec2(112.0f));
    icon.raycastTarget = false;
    page.bobbers.push_back(&icon.GetTransform());
  }
  for (int i = 0; i < 4; ++i) {
    const Vec2 at[4] = {{-500.0f, -250.0f}, {490.0f, -270.0f}, {-470.0f, 40.0f}, {480.0f, 60.0f}};
    // The two stars in the upper part are 90 units across and the two lower ones 60.
    Image& star =
        UiBuilder::CreateImage(panel.Owner(), "Sparkle", Sprites::Get().Find("sparkle"),
                               Color::FromHex(0xFFF5B0FF), kCentre, at[i], Vec2(i < 2 ? 90.0f : 60.0f));
    star.raycastTarget = false;
    page.spinners.push_back(&star.GetTransform());
  }

  Translate(Badge(panel.Owner(), "CallToAction", Color::White, Color::FromHex(0x6A2CB8FF), kBottom,
                  Vec2(0.0f, -84.0f), Vec2(560.0f, 92.0f), 44.0f, true),
            "adplay");

  // The countdown: a bar along the foot and a badge in the corner.
  Image& track = UiBuilder::CreatePanel(panel.Owner(), "ProgressTrack", Color::FromHex(0x00000040), kBottom,
                                        Vec2(0.0f, -28.0f), Vec2(1060.0f, 24.0f), false);
  track.pixelsPerUnitMultiplier = 3.0f;
  Image& bar = UiBuilder::CreateImage(track.Owner(), "Bar", nullptr, Color::FromHex(0xFFE45CFF), kCentre,
                                      Vec2(0.0f), Vec2(0.0f));
  // The bar always spans its whole track; progress shows through fillAmount, from 0 for empty to 1
  // for full, and not through resizing.
  bar.Rect().Stretch(0.0f);
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.0f;
  page.progress = &bar;

  Image& badge =
      UiBuilder::CreateImage(panel.Owner(), "Countdown", Sprites::Get().Circle(), Color::FromHex(0x00000066),
                             kTopRight, Vec2(-36.0f, 30.0f), Vec2(104.0f));
  // The page gets the badge's object and not just its image, so hiding it hides the seconds inside
  // it too.
  page.countdown = &badge.Owner();
  Text& seconds = UiBuilder::CreateText(badge.Owner(), "Seconds", "5", 56.0f, Color::White, kCentre,
                                        Vec2(0.0f), Vec2(104.0f));
  seconds.bold = true;
  page.countdownText = &seconds;

  Button& close = UiBuilder::CreateButton(panel.Owner(), "Close", "", Color::FromHex(0x3B2C6EFF), kTopRight,
                                          Vec2(-30.0f, 26.0f), Vec2(112.0f));
  UiBuilder::CreateImage(close.Owner(), "Cross", Sprites::Get().Find("cross"), Color::White, kCentre,
                         Vec2(0.0f, -4.0f), Vec2(58.0f))
      .raycastTarget = false;
  close.Owner().AddComponent<PressFeedback>();
  // The close button takes up nearly the same corner as the countdown badge, so it starts hidden
  // and must not be shown together with the badge.
  close.Owner().SetActive(false);
  page.closeButton = &close;

  // This line is a child of the card and not of the panel, so moving or scaling the panel leaves
  // it in place.
  Text& reward = UiBuilder::CreateText(card.Owner(), "Reward", "", 48.0f, Color::White, kBottom,
                                       Vec2(0.0f, -60.0f), Vec2(1100.0f, 80.0f));
  reward.bold = true;
  page.rewardText = &reward;
  return page;
}

}  // namespace romp
