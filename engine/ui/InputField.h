#pragma once
// A one-line editable text. A press on it starts editing (a press elsewhere ends it); while editing
// it takes the typed text of the input system, Backspace, Delete, the arrows, Home and End, and shows
// a blinking caret; Enter, Escape or the loss of focus end the edit and run the end-of-edit actions
// with the text. The text never grows past characterLimit characters.
#include <string>

#include "engine/ui/ActionList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace romp {

class Input;

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;      // shows the text (its markup should be off)
  Ref<Graphic> placeholder;     // shown while the text is empty
  Ref<Graphic> caret;           // moved to the caret and blinked while editing
  int characterLimit = 0;       // most characters (code points) the text may hold; 0: no limit
  float caretBlinkRate = 1.1f;  // blinks per second
  float caretWidth = 4.0f;      // UI units
  ActionList<const std::string&> onValueChanged;  // after each edit
  ActionList<const std::string&> onEndEdit;       // when editing ends

  const std::string& GetText() const { return text_; }
  // Replaces the text, cut to the limit, without running any action.
  void SetText(const std::string& text);
  bool IsFocused() const { return focused_; }
  // Starts editing with the caret at the end, as a press on the field does.
  void ActivateInputField();
  // Ends editing and runs the end-of-edit actions (nothing when not editing).
  void DeactivateInputField();
  // Characters before the caret.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int position);

  // One frame of editing from the input state; the event system calls it for the focused field.
  void ProcessKeyboard(const Input& input);

  bool Selects() const override { return true; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void ShowText();
  void PlaceCaret();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0.0;
};

}  // namespace romp
