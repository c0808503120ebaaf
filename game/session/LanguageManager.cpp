/*
 * Parses fileContent into rows once at creation and answers lookups from those rows, choosing the
 * language anew on each call. Changing fileContent afterwards does not alter words.
 */
#include "game/session/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/scene/Singleton.h"

namespace romp {

Ref<LanguageManager> LanguageManager::Instance;

std::vector<Words> LanguageManager::Parse(std::string_view table) {
  return ParseWords(table);
}

std::string LanguageManager::ReadTable(const std::filesystem::path& path) {
  DataFile file = ReadDataFile(path);
  if (!file) {
    Log::Error("cannot read the localisation table " + file.error + "; every translated text shows Error");
    return {};
  }
  // Parsed only to test for rows; the result is dropped, and OnCreate parses the text again.
  if (Parse(file.bytes).empty()) {
    Log::Error("the localisation table " + path.string() + " is empty; every translated text shows Error");
    return {};
  }
  // A member is not moved implicitly on return, so without std::move the whole table would be
  // copied.
  return std::move(file.bytes);
}

void LanguageManager::OnCreate() {
  if (!ClaimSingleton(*this, Instance)) return;
  words = Parse(fileContent);
}

SystemLanguage LanguageManager::Language() const {
  return languageOverride ? *languageOverride : DetectSystemLanguage();
}

std::string LanguageManager::Text(const std::string& id) const {
  return LookUpWords(words, id, Language() == SystemLanguage::Spanish).value_or(kErrorText);
}

}  // namespace romp
