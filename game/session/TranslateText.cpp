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

void TranslateText::OnStart() {
  // Found on first use, so a scene only sets the key, as with a label wired up by the editor.
  if (!text) text = FindTextTarget(Owner());
  Show();
}

void TranslateText::OnUpdate() {
  const LanguageManager* languages = LanguageManager::Instance.Get();
  if (languages && languages->Revision() != revision_) Show();
}

void TranslateText::Show() {
  const LanguageManager* languages = LanguageManager::Instance.Get();
  if (languages) revision_ = languages->Revision();
  if (text) text->SetText(languages ? languages->Text(id) : LanguageManager::kErrorText);
}

}  // namespace romp
