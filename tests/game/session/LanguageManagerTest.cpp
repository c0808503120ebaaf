#include "game/session/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScopedEnv.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using testing_support::ScopedEnv;
using Rows = std::vector<std::vector<std::string>>;

Rows Columns(const std::vector<Words>& rows) {
  Rows out;
  for (const Words& row : rows) out.push_back(row.words);
  return out;
}

TEST(LanguageManager, ParseSplitsRowsAtEveryLineEndAndColumnsAtEveryComma) {
  struct Case {
    const char* name;
    const char* table;
    Rows expected;
  };
  const Rows ab = {{"a", "1", "2"}, {"b", "3", "4"}};
  const Case cases[] = {
      {"line feeds", "a,1,2\nb,3,4\n", ab},
      {"carriage return and line feed", "a,1,2\r\nb,3,4\r\n", ab},
      {"carriage returns only", "a,1,2\rb,3,4", ab},
      {"blank lines dropped", "\n\r\na,1,2\r\n\r\n\nb,3,4\n\n", ab},
      {"a row of blanks stays", "a,1,2\n  \t\nb,3,4", {{"a", "1", "2"}, {"  \t"}, {"b", "3", "4"}}},
      {"empty columns kept",
       "a,,2\nb,1,\n,x,y\n,,",
       {{"a", "", "2"}, {"b", "1", ""}, {"", "x", "y"}, {"", "", ""}}},
      {"nothing trimmed", " a , 1 ,2 \n", {{" a ", " 1 ", "2 "}}},
      {"extra and missing columns", "a,1,2,3,4\nb,1\nc", {{"a", "1", "2", "3", "4"}, {"b", "1"}, {"c"}}},
      {"no quoting", "a,\"x,y\",z", {{"a", "\"x", "y\"", "z"}}},
      {"empty table", "", {}},
      {"only line ends", "\r\n\n\r", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Columns(LanguageManager::Parse(c.table)), c.expected) << c.name;
}

constexpr const char* kTable =
    "key,English,Spanish\r\n"
    "go,GO!,¡YA!\r\n"
    "hello ,Hi there,Buenas\r\n"
    "hello,Hello,Hola\r\n"
    "hello,Later,Luego\r\n"
    "onlydefault,Only default\r\n"
    "onlykey\r\n"
    "emptyspanish,Default,\r\n"
    "nodefault,,Sin texto por defecto\r\n"
    "markup,<color=#ffcc00>Gold</color>,<color=#ffcc00>Oro</color>,ignored\r\n"
    "   \r\n";

struct LookupCase {
  const char* id;
  SystemLanguage language;
  std::string expected;
};

TEST(LanguageManager, TextPicksTheColumnOfTheLanguageFromTheFirstMatchingRow) {
  const std::string error = LanguageManager::kErrorText;
  const LookupCase cases[] = {
      {"go", SystemLanguage::English, "GO!"},
      {"go", SystemLanguage::Spanish, "¡YA!"},
      {"go", SystemLanguage::Other, "GO!"},
      {"Go", SystemLanguage::English, error},  // case matters
      {"hello", SystemLanguage::English,
       "Hello"},  // not the row keyed "hello ", and the first of the duplicates
      {"hello", SystemLanguage::Spanish, "Hola"},
      {"hello ", SystemLanguage::English, "Hi there"},
      {"missing", SystemLanguage::English, error},
      {"missing", SystemLanguage::Spanish, error},
      {"", SystemLanguage::English, error},
      {"   ", SystemLanguage::English, error},  // the row of blanks has a key but no text
      {"onlydefault", SystemLanguage::Spanish, "Only default"},
      {"onlydefault", SystemLanguage::Other, "Only default"},
      {"emptyspanish", SystemLanguage::Spanish, "Default"},
      {"onlykey", SystemLanguage::English, error},
      {"onlykey", SystemLanguage::Spanish, error},
      {"nodefault", SystemLanguage::English, error},
      {"nodefault", SystemLanguage::Spanish, "Sin texto por defecto"},
      {"markup", SystemLanguage::English, "<color=#ffcc00>Gold</color>"},
      {"markup", SystemLanguage::Spanish, "<color=#ffcc00>Oro</color>"},
  };
  test::TestWorld world;
  LanguageManager* manager = nullptr;
  world.Load("Menu", [&](Scene& s) {
    manager = &s.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    manager->fileContent = kTable;
  });
  ASSERT_EQ(manager->words.size(), 11u);
  for (const LookupCase& c : cases) {
    manager->languageOverride = c.language;
    EXPECT_EQ(manager->Text(c.id), c.expected)
        << "\"" << c.id << "\" in language " << static_cast<int>(c.language);
  }
}

TEST(LanguageManager, WithoutAnOverrideEachLookupAsksTheDeviceLanguage) {
  test::TestWorld world;
  world.Load("Menu", [](Scene& s) {
    s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = kTable;
  });
  LanguageManager& manager = *LanguageManager::Instance;
  ScopedEnv language("LANGUAGE", std::nullopt);
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {{"es_ES.UTF-8", "¡YA!"}, {"fr_FR.UTF-8", "GO!"}, {"es_MX", "¡YA!"}, {"en_GB", "GO!"}};
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.locale);
    ScopedEnv messages("LC_MESSAGES", c.locale);
    ScopedEnv lang("LANG", c.locale);
    EXPECT_EQ(manager.Text("go"), c.expected) << c.locale;
  }
}

TEST(LanguageManager, ASecondCopyGivesWayAndTheFirstTableStays) {
  test::TestWorld world;
  auto build = [](const char* table) {
    return [table](Scene& s) {
      s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = table;
    };
  };
  world.Load("Menu", build("go,first,primero"));
  LanguageManager* first = LanguageManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  world.scenes.Register("Menu", build("go,second,segundo"));
  world.scenes.LoadSceneAsync("Menu");
  world.Step(2);
  EXPECT_EQ(LanguageManager::Instance.Get(), first);
  first->languageOverride = SystemLanguage::English;
  EXPECT_EQ(first->Text("go"), "first");
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<LanguageManager>().size(), 1u);
  EXPECT_EQ(world.Active().FindAll<LanguageManager>().size(), 0u);
}

}  // namespace
}  // namespace romp
