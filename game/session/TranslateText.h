#pragma once
// Gives a fixed label its text in the player's language when the label first comes alive (so before
// it is first drawn and before its first frame), and again whenever the player changes the language.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTarget.h"

namespace romp {

class TranslateText : public Behaviour {
 public:
  // The label to set; when left null, the first text target on the same scene object is used.
  Ref<TextTarget> text;
  // The key of the label's text in the localisation table.
  std::string id;
  // Shown around the looked-up text: a count before it, a mark after it.
  std::string prefix;
  std::string suffix;

  // For a label whose text the game sets as it runs: shows the text of key id now, between prefix and
  // suffix, and keeps it in the player's language from then on.
  static void Show(Text& label, const std::string& id, const std::string& prefix = {},
                   const std::string& suffix = {});
  // Shows a text that is no lookup (a count, a name); a language change leaves it as it is.
  static void ShowPlain(Text& label, const std::string& value);

  // One lookup through LanguageManager::Instance, at the first of these; again in a later frame when
  // the language has changed since.
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Translate(bool force = false);
  bool done_ = false;
  uint64_t revision_ = 0;
};

}  // namespace romp
