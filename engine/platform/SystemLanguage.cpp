/*
 * Works out which of the supported languages the system is set to by cutting a locale name down to
 * its language part. Detection asks SDL first, where its version can tell, and joins the first
 * entry into a name such as "es_MX". Without one it falls back to environment variables; both
 * paths end in the same name parser.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace romp {
namespace {

// Handles A to Z alone, so the result does not change with the C library's current locale.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

SystemLanguage LanguageFromLocaleName(std::string_view name) {
  name = Trim(name);
  // Drop the encoding and modifier ("es_ES.UTF-8@euro") before looking at the language part.
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return SystemLanguage::English;
  std::string language;
  // "ES-mx" is cut to "ES" and lowered to "es"; a name with no separator is taken whole.
  for (char c : name.substr(0, name.find_first_of("_-"))) language.push_back(Lower(c));
  if (language == "en") return SystemLanguage::English;
  if (language == "es") return SystemLanguage::Spanish;
  return SystemLanguage::Other;
}

SystemLanguage LanguageFromEnvironment(const EnvLookup& getEnv) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getEnv(variable);
    // An empty variable counts as unset. The first one with a value decides, even when its
    // language turns out to be Other.
    if (value != nullptr && value[0] != '\0') return LanguageFromLocaleName(value);
  }
  return SystemLanguage::English;
}

SystemLanguage DetectSystemLanguage() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_Locale* locales = SDL_GetPreferredLocales(); locales != nullptr) {
    std::string name;
    if (locales[0].language != nullptr && locales[0].language[0] != '\0') {
      name = locales[0].language;
      if (locales[0].country != nullptr && locales[0].country[0] != '\0')
        name += std::string("_") + locales[0].country;
    }
    // name holds its own copy of the text by now, so the list can be freed before parsing.
    SDL_free(locales);
    if (!name.empty()) return LanguageFromLocaleName(name);
  }
#endif
  return LanguageFromEnvironment([](const char* variable) { return std::getenv(variable); });
}

}  // namespace romp
