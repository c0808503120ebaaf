#include "game/session/TranslateText.h"

#include "game/session/LanguageManager.h"

namespace romp {
namespace {

TextTarget* FindTextTarget(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->IsAlive()) continue;
    if (auto* target = dynamic_cast<TextTarget*>(component.get())) return target;
  }
  return nullptr;
}

}  // namespace

void TranslateText::OnEnable() {
  // As soon as the label is live: a page shown in the middle of a frame is drawn at that frame's end,
  // before any start callback of its labels has run.
  Translate();
}

void TranslateText::OnStart() {
  Translate();
}

void TranslateText::OnUpdate() {
  Translate();
}

void TranslateText::Show(Text& label, const std::string& id, const std::string& prefix,
                         const std::string& suffix) {
  TranslateText* translate = label.Owner().GetComponent<TranslateText>();
  if (!translate) translate = &label.Owner().AddComponent<TranslateText>();
  translate->text = &label;
  translate->id = id;
  translate->prefix = prefix;
  translate->suffix = suffix;
  translate->SetEnabled(true);
  translate->Translate(true);
}

void TranslateText::ShowPlain(Text& label, const std::string& value) {
  if (TranslateText* translate = label.Owner().GetComponent<TranslateText>()) translate->SetEnabled(false);
  label.SetText(value);
}

void TranslateText::Translate(bool force) {
  const LanguageManager* languages = LanguageManager::Instance.Get();
  const uint64_t revision = languages ? languages->Revision() : 0;
  if (!force && done_ && revision == revision_) return;
  // Found on first use, so a scene only sets the key, as with a label wired up by the editor.
  if (!text) text = FindTextTarget(Owner());
  if (!text) return;
  done_ = true;
  revision_ = revision;
  text->SetText(prefix + (languages ? languages->Text(id) : std::string(LanguageManager::kErrorText)) + suffix);
}

}  // namespace romp
