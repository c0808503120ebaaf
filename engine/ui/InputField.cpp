/*
 * Keeps the edited text as UTF-8 with a caret counted in code points, and mirrors both to the
 * text, placeholder and caret graphics. Focus changes go through the event system when there is
 * one, and the select and deselect handlers do the actual switching. Each frame of typing edits a
 * decoded copy, stores it, shows it and then runs the change actions. The late update refreshes
 * the text before placing the caret, which is measured from the text's layout.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace romp {

void InputField::SetText(const std::string& text) {
  std::u32string cps = Utf8::Decode(text);
  if (characterLimit > 0 && cps.size() > size_t(characterLimit)) cps.resize(size_t(characterLimit));
  text_ = Utf8::Encode(cps);
  // The caret keeps its place unless the new text is shorter than that.
  caret_ = std::min(caret_, static_cast<int>(cps.size()));
  ShowText();
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(Utf8::Length(text_)));
  // Restarting the blink shows the caret at once after it moves.
  blinkStart_ = Time::UnscaledTime();
}

void InputField::ActivateInputField() {
  if (focused_ || !Reacts()) return;
  if (EventSystem* es = EventSystem::Current()) {
    es->SetSelected(this);
  } else {
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EventSystem* es = EventSystem::Current();
  if (es && es->Selected() == this) {
    es->SetSelected(nullptr);
  } else {
    OnDeselect();
  }
}

void InputField::OnSelect() {
  if (focused_ || !Reacts()) return;
  focused_ = true;
  SetCaretPosition(static_cast<int>(Utf8::Length(text_)));
  Input::Get().SetTextInputActive(true);
}

void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  Input::Get().SetTextInputActive(false);
  // Runs after focused_ is cleared, which makes it hide the caret. The end actions come last, so a
  // listener already sees the field as not focused.
  PlaceCaret();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!focused_ || !textComponent) return;
  const TextLayout* layout = textComponent->Layout();
  const auto local = textComponent->Rect().ScreenToLocal(e.position);
  if (layout && local) SetCaretPosition(layout->NearestCaret(*local));
}

void InputField::OnDisable() {
  // Ends a running edit, so a disabled field does not leave text input switched on.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::ProcessKeyboard(const Input& input) {
  if (!focused_) return;
  if (!Reacts()) {
    DeactivateInputField();
    return;
  }
  // Editing works on code points, so one Backspace removes a whole code point and not a single
  // byte of it.
  std::u32string cps = Utf8::Decode(text_);
  // This local hides the member caret, which is the graphic; the stored position is caret_.
  int caret = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  bool changed = false, moved = false;
  for (char32_t c : Utf8::Decode(input.TypedText())) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
    // At the limit the rest of the typed text is dropped: with limit 5 and "abcd", typing "xy"
    // adds only the x.
    if (characterLimit > 0 && cps.size() >= size_t(characterLimit)) break;
    cps.insert(cps.begin() + caret, c);
    ++caret;
    changed = true;
  }
  if (input.GetKeyRepeat(Key::Backspace) && caret > 0) {
    cps.erase(cps.begin() + caret - 1);
    --caret;
    changed = true;
  }
  if (input.GetKeyRepeat(Key::Delete) && caret < static_cast<int>(cps.size())) {
    cps.erase(cps.begin() + caret);
    changed = true;
  }
  const int before = caret;
  if (input.GetKeyRepeat(Key::Left)) caret = std::max(caret - 1, 0);
  if (input.GetKeyRepeat(Key::Right)) caret = std::min(caret + 1, static_cast<int>(cps.size()));
  if (input.GetKeyDown(Key::Home)) caret = 0;
  if (input.GetKeyDown(Key::End)) caret = static_cast<int>(cps.size());
  moved = caret != before;
  caret_ = caret;
  if (changed || moved) blinkStart_ = Time::UnscaledTime();
  if (changed) {
    // Text and caret are both stored before the actions run, so a listener can read them or call
    // SetText.
    text_ = Utf8::Encode(cps);
    ShowText();
    onValueChanged.Invoke(text_);
  }
  // Checked last, so text typed in the same frame is part of what the end-of-edit actions receive.
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::KeypadEnter) || input.GetKeyDown(Key::Escape)) {
    DeactivateInputField();
  }
}

void InputField::ShowText() {
  if (textComponent && textComponent->GetText() != text_) textComponent->SetText(text_);
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::PlaceCaret() {
  if (!caret) return;
  const double period = 1.0 / std::max(caretBlinkRate, 0.01f);
  // Lit for the first half of each period: at 1.1 blinks per second, about 0.45 s of 0.91 s.
  const bool on = focused_ && std::fmod(Time::UnscaledTime() - blinkStart_, period) < period * 0.5;
  caret->SetEnabled(on);
  if (!on || !textComponent) return;
  const TextLayout* layout = textComponent->Layout();
  if (!layout) return;
  const TextLayout::Caret c = layout->CaretAt(caret_);
  const float height = std::min(layout->FontSize() * 1.15f, c.height);
  RectTransform& r = caret->Rect();
  r.pivot = Vec2(0.5f, 0.0f);
  r.anchorMax = r.anchorMin;
  r.sizeDelta = Vec2(caretWidth, height);
  // Centres a caret shorter than its line: height 23 in a line of 30 starts 3.5 lower.
  const Vec2 top = c.top + Vec2(0.0f, (c.height - height) * 0.5f);
  // Goes through screen pixels, so the caret graphic need not share the text's parent.
  r.SetScreenPosition(RectTransform::Apply(textComponent->Rect().LocalToScreen(), top));
}

void InputField::OnLateUpdate() {
  Selectable::OnLateUpdate();
  ShowText();
  PlaceCaret();
}

}  // namespace romp
