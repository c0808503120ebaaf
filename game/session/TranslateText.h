#pragma once
// Gives a fixed label its text in the player's language, once, before the label's first frame.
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

  // One lookup through LanguageManager::Instance; the label is not updated again.
  void OnStart() override;
};

}  // namespace romp
