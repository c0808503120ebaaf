#pragma once
// Gives a fixed label its text in the player's language when the label first comes alive (so before
// it is first drawn and before its first frame), and again whenever the player changes the language.
#include <cstdint>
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

  // One lookup through LanguageManager::Instance, at the first of these; again in a later frame when
  // the language has changed since.
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Translate();
  bool done_ = false;
  uint64_t revision_ = 0;
};

}  // namespace romp
