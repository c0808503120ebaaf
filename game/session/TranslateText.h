#pragma once
// Gives a fixed label its text in the player's language, once, when the label first comes alive (so
// before it is first drawn and before its first frame).
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/TextTarget.h"

namespace romp {

class TranslateText : public Behaviour {
 public:
  // The label to set; when left null, the first text target on the same scene object is used.
  Ref<TextTarget> text;
  // The key of the label's text in the localisation table.
  std::string id;

  // One lookup through LanguageManager::Instance, at the first of these; the label is not updated again.
  void OnEnable() override;
  void OnStart() override;

 private:
  void Translate();
  bool done_ = false;
};

}  // namespace romp
