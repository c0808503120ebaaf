/*
 * Parses the localisation table into rows once, at creation, and answers each lookup from those
 * rows in the language in force at that moment. ReadTable can supply the text, which has to be in
 * fileContent before OnCreate runs, as nothing here parses it again later. Text and Revision both
 * take the language from CurrentLanguage.
 */
#include "game/session/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Singleton.h"

namespace romp {

Ref<LanguageManager> LanguageManager::Instance;

std::vector<Words> LanguageManager::Parse(std::string_view table) {
  return ParseWords(table);
}

std::string LanguageManager::ReadTable(const std::filesystem::path& path) {
  Result<std::string> file = ReadDataFile(path);
  if (!file) {
    Log::Error("cannot read the localisation table " + file.Error() + "; every translated text shows Error");
    return {};
  }
  if (Parse(*file).empty()) {
    Log::Error("the localisation table " + path.string() + " is empty; every translated text shows Error");
    return {};
  }
  return std::move(file).Value();
}

void LanguageManager::OnCreate() {
  if (!ClaimSingleton(*this, Instance)) return;
  words = Parse(fileContent);
}

// The override wins over the settings, and the device is asked only when the settings say System.
// Default means English whatever the device speaks.
SystemLanguage LanguageManager::CurrentLanguage() const {
  if (languageOverride) return *languageOverride;
  switch (Settings::Get().language) {
    case Settings::Language::Default:
      return SystemLanguage::English;
    case Settings::Language::Spanish:
      return SystemLanguage::Spanish;
    case Settings::Language::System:
      break;
  }
  return DetectSystemLanguage();
}

// A number that moves only when the resulting language does. The first call just notes the
// language; going from Default to System on an English device leaves the number as it was.
uint64_t LanguageManager::Revision() const {
  // The language is worked out again only when something that decides it changed.
  if (settingsSeen_ == Settings::Revision() && overrideSeen_ == languageOverride) return revision_;
  settingsSeen_ = Settings::Revision();
  overrideSeen_ = languageOverride;
  const SystemLanguage now = CurrentLanguage();
  if (languageSeen_ && *languageSeen_ != now) ++revision_;
  languageSeen_ = now;
  return revision_;
}

std::string LanguageManager::Text(const std::string& id) const {
  return LookUpWords(words, id, CurrentLanguage() == SystemLanguage::Spanish).value_or(kErrorText);
}

}  // namespace romp
