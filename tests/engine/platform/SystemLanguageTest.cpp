/*
 * Checks how the system language is found, in three layers. The first maps one locale name to
 * English, Spanish or Other; the second picks which variable supplies the name, using a lookup
 * function in place of the real environment. The last test sets real variables and runs the whole
 * detection.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ScopedEnv.h"

namespace romp {
namespace {

using testing_support::ScopedEnv;

// Turns the value into text so that a failed comparison prints a language and not a number. With
// no default label, compilers can warn when an enumerator is added but not handled here.
const char* Name(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Other:
      return "Other";
  }
  return "?";
}

struct LocaleCase {
  const char* locale;
  SystemLanguage expected;
};

// The language part must match as a whole, so "est" and "eng" are Other. Its case does not matter
// in "ES_es", but "C" is exact: a small "c" is Other.
TEST(SystemLanguage, LanguageFromLocaleName) {
  const LocaleCase cases[] = {
      {"es", SystemLanguage::Spanish},
      {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"es-MX", SystemLanguage::Spanish},
      {"ES_es", SystemLanguage::Spanish},
      {"es_ES@euro", SystemLanguage::Spanish},
      {" es_AR ", SystemLanguage::Spanish},
      {"en_US", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"en-GB.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"fr_FR.UTF-8", SystemLanguage::Other},
      {"eu_ES", SystemLanguage::Other},  // Basque in Spain: the country does not make it Spanish
      {"ca_ES.UTF-8", SystemLanguage::Other},
      {"est", SystemLanguage::Other},
      {"eng", SystemLanguage::Other},
      {"c", SystemLanguage::Other},
      {"", SystemLanguage::Other},
  };
  for (const LocaleCase& c : cases) {
    EXPECT_STREQ(Name(LanguageFromLocaleName(c.locale)), Name(c.expected)) << "locale \"" << c.locale << "\"";
  }
}

struct EnvCase {
  const char* name;
  std::map<std::string, std::string> env;
  SystemLanguage expected;
};

// The first variable that is set and not empty decides, even if its language is Other. LC_ALL=C
// therefore gives English although LANG says es_ES. With nothing set the answer is English,
// whereas an empty locale name by itself gives Other.
TEST(SystemLanguage, LanguageFromEnvironmentTakesFirstNonEmptyVariable) {
  const std::vector<EnvCase> cases = {
      {"LC_ALL wins",
       {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "fr_FR"}},
       SystemLanguage::Spanish},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, SystemLanguage::Other},
      {"empty LC_ALL skipped",
       {{"LC_ALL", ""}, {"LC_MESSAGES", "es_MX"}, {"LANG", "en_US"}},
       SystemLanguage::Spanish},
      {"LANG alone", {{"LANG", "es"}}, SystemLanguage::Spanish},
      {"C locale", {{"LC_ALL", "C"}, {"LANG", "es_ES"}}, SystemLanguage::English},
      {"only LANGUAGE is not read", {{"LANGUAGE", "es"}}, SystemLanguage::English},
      {"nothing set", {}, SystemLanguage::English},
  };
  for (const EnvCase& c : cases) {
    // Behaves like getenv: null for a missing variable, "" for an empty one. The pointer refers to
    // text inside the case's map, which outlives the call.
    auto lookup = [&](const char* variable) -> const char* {
      auto it = c.env.find(variable);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_STREQ(Name(LanguageFromEnvironment(lookup)), Name(c.expected)) << c.name;
  }
}

TEST(SystemLanguage, DetectFollowsTheProcessLocale) {
  const LocaleCase cases[] = {
      {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE.UTF-8", SystemLanguage::Other},
  };
  for (const LocaleCase& c : cases) {
    // All the variables are set together, so the locale of the machine running the tests cannot
    // decide the result.
    ScopedEnv all("LC_ALL", c.locale);
    ScopedEnv messages("LC_MESSAGES", c.locale);
    ScopedEnv lang("LANG", c.locale);
    ScopedEnv language("LANGUAGE", std::nullopt);
    EXPECT_STREQ(Name(DetectSystemLanguage()), Name(c.expected)) << c.locale;
  }
}

}  // namespace
}  // namespace romp
