#pragma once
// The language the player's system is set to, as far as the game cares: the texts come in a default
// (English) column and a Spanish one.
#include <functional>
#include <string_view>

namespace romp {

enum class SystemLanguage { English, Spanish, Other };

// Looks up an environment variable; returns null when unset (std::getenv fits).
using EnvLookup = std::function<const char*(const char*)>;

// Language of a POSIX or BCP 47 locale name such as "es_ES.UTF-8", "es-MX" or "en"; "C" and "POSIX"
// are English; an empty or unknown name is Other.
SystemLanguage LanguageFromLocaleName(std::string_view name);

// Language from the first non-empty of LC_ALL, LC_MESSAGES and LANG; English when none is set,
// as that is the POSIX default locale.
SystemLanguage LanguageFromEnvironment(const EnvLookup& getEnv);

// The system's preferred language: SDL's preferred locale list when it has one, else the environment.
SystemLanguage DetectSystemLanguage();

}  // namespace romp
