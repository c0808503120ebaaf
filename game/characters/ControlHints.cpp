/*
 * Shows four rows of control hints that follow the input device and language in use, then fade
 * away. Each update asks Wanted for the mode, has Fill rewrite the rows if the mode or language
 * table changed, adds up playing time and derives the panel's opacity from it. Build only lays out
 * empty rows; OnStart gives them their first text.
 */
#include "game/characters/ControlHints.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/session/LanguageManager.h"

namespace romp {

// Pairs stand in the order of rows: Fill writes pair i into row i. The second key of each pair is
// the same in every mode.
std::array<std::pair<const char*, const char*>, 4> ControlHints::Keys(Mode mode) {
  switch (mode) {
    case Mode::Touch:
      return {{{"hinttouchrun", "hintrun"},
               {"hinttouchjump", "hintjump"},
               {"hinttouchslide", "hintslide"},
               {"hinttouchlook", "hintlook"}}};
    case Mode::Pad:
      return {{{"hintpadrun", "hintrun"},
               {"hintpadjump", "hintjump"},
               {"hintpadslide", "hintslide"},
               {"hintpadlook", "hintlook"}}};
    case Mode::Keys:
      break;
  }
  return {{{"hintkeysrun", "hintrun"},
           {"hintkeysjump", "hintjump"},
           {"hintkeysslide", "hintslide"},
           {"hintkeyslook", "hintlook"}}};
}

ControlHints::Mode ControlHints::Wanted() const {
  // The device the player used last: a plugged-in pad left lying shows no pad buttons.
  const MobileController* c = controller ? controller.Get() : MobileController::Instance.Get();
  const InputDevice last = Input::Get().LastDevice();
  // The pad is tested first, so it wins even in touch mode. After that touch mode alone is enough:
  // with isActive set, a last key press still gives touch hints.
  if (last == InputDevice::Gamepad) return Mode::Pad;
  if (last == InputDevice::Touch || (c && c->isActive)) return Mode::Touch;
  return Mode::Keys;
}

void ControlHints::Fill() {
  const LanguageManager* language = LanguageManager::Instance.Get();
  const auto keys = Keys(mode);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    // Without the table there is nothing to say in the player's language: the rows stay empty.
    rows[i]->SetText(language
                         ? "<b>" + language->Text(keys[i].first) + "</b>   " + language->Text(keys[i].second)
                         : std::string());
  }
  filled = true;
  // Zero stands for no table, so one that appears later with another revision triggers a refill in
  // OnUpdate.
  languageSeen = language ? language->Revision() : 0;
}

void ControlHints::OnStart() {
  mode = Wanted();
  Fill();
}

void ControlHints::OnUpdate() {
  const Mode now = Wanted();
  const LanguageManager* language = LanguageManager::Instance.Get();
  if (now != mode || !filled || (language && language->Revision() != languageSeen)) {
    mode = now;
    Fill();
  }
  // Only time spent playing counts: a player who has not touched anything yet still needs them.
  const bool playing =
      std::abs(MobileController::Horizontal) > 0.1f || std::abs(MobileController::Vertical) > 0.1f ||
      MobileController::Jump ||
      std::abs(MobileController::MouseHorizontal) + std::abs(MobileController::MouseVertical) > 0.01f;
  // Once playTime is reached the clock runs without input, so a started fade always finishes.
  if (playing || played >= playTime) played += Time::DeltaTime();
  // With the defaults of 4 s and 1 s, played = 4.25 gives an opacity of 0.75. The lower bound on
  // fadeTime avoids dividing by zero.
  opacity = played <= playTime ? 1.0f : 1.0f - Clamp01((played - playTime) / std::max(fadeTime, 1e-3f));
  // The cached pointers are raw, so they are fetched again after any hierarchy change, before use.
  // The initial revision is the largest value, which forces a lookup on the first update.
  if (graphicsRevision != SceneObject::HierarchyRevision()) {
    graphics = Owner().GetComponentsInChildren<Graphic>();
    graphicsRevision = SceneObject::HierarchyRevision();
  }
  for (Graphic* g : graphics) g->SetStateTint(Color(1.0f, 1.0f, 1.0f, opacity));
  // The played time is kept, so activating the panel again hides it at its next update.
  if (opacity <= 0.0f) Owner().SetActive(false);
}

ControlHints& ControlHints::Build(SceneObject& parent, MobileController* controller) {
  const Vec2 topLeft(0.0f, 0.0f);
  Image& panel = UiBuilder::CreatePanel(parent, "ControlHints", Color(1.0f, 1.0f, 1.0f, 0.86f), topLeft,
                                        Vec2(40.0f, 40.0f), Vec2(680.0f, 272.0f));
  ControlHints& hints = panel.Owner().AddComponent<ControlHints>();
  hints.controller = controller;
  for (size_t i = 0; i < hints.rows.size(); ++i) {
    // Rows start at 24, 82, 140 and 198; the last ends at 254, inside the panel's height of 272.
    Text& row = UiBuilder::CreateText(panel.Owner(), "Row" + std::to_string(i), "", 40.0f, Text::kInk,
                                      topLeft, Vec2(34.0f, 24.0f + 58.0f * float(i)), Vec2(620.0f, 56.0f),
                                      Text::Alignment::MiddleLeft);
    row.raycastTarget = false;
    hints.rows[i] = &row;
  }
  panel.raycastTarget = false;  // never in the way of a swipe
  return hints;
}

}  // namespace romp
