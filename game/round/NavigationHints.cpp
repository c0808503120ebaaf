/*
 * Lays out a strip of chips and labels along the bottom of a page and keeps the chip texts in step
 * with the input device used last. Build creates the objects once and leaves the key texts empty.
 * Show fills them when the component starts, and OnUpdate calls it again when the current device
 * differs from the remembered one. The labels get their words through TranslateText, while the key
 * names are fixed strings from KeyName.
 */
#include "game/round/NavigationHints.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiBuilder.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

const Color kStrip = Color::FromHex(0x2E2260C8);
const Color kChip = Color::FromHex(0xFFFFFFFF);
const Color kInk = Color::FromHex(0x2E2260FF);

}  // namespace

const char* NavigationHints::KeyName(Entry entry, InputDevice device) {
  const bool pad = device == InputDevice::Gamepad;
  switch (entry) {
    case kChoose:
      return pad ? "A" : "Enter";
    case kBack:
      return pad ? "B" : "Esc";
    case kChange:
      return "";  // two arrows, the arrow keys or the pad's left and right alike
    case kEntries:
      break;
  }
  return "";
}

void NavigationHints::Show(InputDevice device) {
  shown_ = device;
  started_ = true;
  // The strip is a child of the object carrying this component. Hiding the child leaves that
  // object active, so a later key press can still bring the strip back.
  if (SceneObject* s = strip.Get()) s->SetActive(device != InputDevice::Touch);
  // A page built without the change entry leaves its ref empty, and the loop skips it.
  for (int e = 0; e < kEntries; ++e) {
    if (Text* t = keys[static_cast<size_t>(e)].Get()) t->SetText(KeyName(static_cast<Entry>(e), device));
  }
}

void NavigationHints::OnUpdate() {
  const InputDevice now = Input::Get().LastDevice();
  if (!started_ || now != shown_) Show(now);
}

NavigationHints& NavigationHints::Build(SceneObject& parent, const char* backKey, bool change) {
  SceneObject& holder = UiBuilder::CreateStretched(parent, "Hints").Owner();
  NavigationHints& hints = holder.AddComponent<NavigationHints>();
  hints.change = change;
  Image& bar = UiBuilder::CreatePanel(holder, "Strip", kStrip, Vec2(0.5f, 1.0f), Vec2(0.0f, -8.0f),
                                      Vec2(change ? 1040.0f : 720.0f, 64.0f), false);
  bar.raycastTarget = false;
  hints.strip = &bar.Owner();
  // Indexed by Entry, like keys, so the order here must follow the enum.
  const char* labels[kEntries] = {"hintchoose", backKey, "hintchange"};
  const int count = change ? 3 : 2;
  // The strip is cut into equal slots, and x below is a slot's middle measured from the strip's
  // centre. Three entries give slots of about 346.7 with middles at -346.7, 0 and 346.7; two give
  // slots of 360 with middles at -180 and 180.
  const float slot = (change ? 1040.0f : 720.0f) / float(count);
  for (int e = 0; e < count; ++e) {
    const float x = slot * (float(e) + 0.5f) - (change ? 520.0f : 360.0f);
    Image& chip = UiBuilder::CreatePanel(bar.Owner(), std::string("Chip") + std::to_string(e), kChip,
                                         Vec2(0.5f), Vec2(x - 70.0f, 0.0f), Vec2(112.0f, 46.0f), false);
    chip.raycastTarget = false;
    Text& key = UiBuilder::CreateText(chip.Owner(), "Key", "", 28.0f, kInk, Vec2(0.5f), Vec2(0.0f, 1.0f),
                                      Vec2(104.0f, 44.0f));
    key.bold = true;
    key.wrap = false;
    key.raycastTarget = false;
    hints.keys[static_cast<size_t>(e)] = &key;
    // KeyName returns an empty text for this entry, so the chip shows two pictures instead.
    if (e == kChange) {
      for (const auto& [name, dx] : {std::pair{"arrow-left", -24.0f}, std::pair{"arrow-right", 24.0f}}) {
        UiBuilder::CreateImage(chip.Owner(), name, Sprites::Get().Find(name), kInk, Vec2(0.5f),
                               Vec2(dx, 0.0f), Vec2(34.0f))
            .raycastTarget = false;
      }
    }
    // The label starts just right of its chip.
    const float width = slot * 0.5f + 40.0f, left = x - 2.0f;
    // The chip ends at x - 70 + 56 = x - 14, which leaves a gap of 12 before the label. With two
    // entries the label is 220 wide and ends at x + 218, short of the next chip at x + 234.
    Text& label = UiBuilder::CreateText(bar.Owner(), std::string("Label") + std::to_string(e), "", 30.0f,
                                        Color::White, Vec2(0.5f), Vec2(left + width * 0.5f, 0.0f),
                                        Vec2(width, 56.0f), Text::Alignment::MiddleLeft);
    label.wrap = false;
    label.bestFit = true;
    label.maxSize = 30.0f;
    label.minSize = 18.0f;
    label.raycastTarget = false;
    label.Owner().AddComponent<TranslateText>().id = labels[e];
  }
  return hints;
}

}  // namespace romp
