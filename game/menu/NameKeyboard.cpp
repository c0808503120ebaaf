#include "game/menu/NameKeyboard.h"

#include <cctype>

namespace romp {
namespace {

// The letter a key types in the case shown.
std::string Cased(const std::string& letter, bool upper) {
  std::string out = letter;
  for (char& c : out) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                  : std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void NameKeyboard::Open(InputField& field) {
  field_ = &field;
  // A name starts with a capital; an empty field or one ending in a space asks for one.
  const std::string& text = field.GetText();
  upper_ = text.empty() || text.back() == ' ';
  Relabel();
  if (page) page->SetActive(true);
}

bool NameKeyboard::IsOpen() const {
  return page && page->ActiveSelf();
}

void NameKeyboard::Type(const std::string& characters) {
  if (!field_) return;
  field_->SetText(field_->GetText() + Cased(characters, upper_));
  // After the first capital, small letters, as on a phone; a space asks for a capital again.
  const bool wantUpper = characters == " ";
  if (upper_ != wantUpper) {
    upper_ = wantUpper;
    Relabel();
  }
}

void NameKeyboard::Erase() {
  if (!field_) return;
  std::string text = field_->GetText();
  if (text.empty()) return;
  // One whole character, whatever its length in UTF-8.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
  field_->SetText(text);
  const bool wantUpper = text.empty() || text.back() == ' ';
  if (upper_ != wantUpper) {
    upper_ = wantUpper;
    Relabel();
  }
}

void NameKeyboard::ToggleCase() {
  upper_ = !upper_;
  Relabel();
}

void NameKeyboard::Done() {
  if (page) page->SetActive(false);
  if (InputField* field = field_.Get()) {
    field_ = nullptr;
    field->onEndEdit.Invoke(field->GetText());
  }
}

void NameKeyboard::OnUpdate() {
  if (IsOpen() && !(field_ && field_->Owner().ActiveInHierarchy())) Done();
}

void NameKeyboard::Relabel() {
  for (const Ref<Button>& key : letterKeys) {
    if (!key) continue;
    if (Text* label = key->Owner().GetComponentInChildren<Text>(true))
      label->SetText(Cased(label->GetText(), upper_));
  }
}

}  // namespace romp
