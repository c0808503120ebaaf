/*
 * Checks the table of texts on its way from a file to the words on the screen. ReadTable returns
 * the file's content as one string, a LanguageManager given that string as fileContent holds its
 * rows in words, and Text finds a row by its key and picks the column for the language. A table
 * that cannot be used is reported in one line on stderr and read as empty, after which a lookup
 * returns kErrorText. The component is reached through Instance and outlives the scene that made
 * it.
 */
#include "game/session/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/ScopedEnv.h"
#include "engine/TempDir.h"
#include "support/FileText.h"
#include "support/OtherUser.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using Rows = std::vector<std::vector<std::string>>;
using test::Count;
using test::WriteBytes;

// Takes the plain lists of strings out of the rows, which GoogleTest can compare and print in full
// when a case fails.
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
  // Only a line with nothing in it is dropped. A row of blanks has one column, and ",," has three
  // empty ones, so both stay. Commas alone separate columns, which is why a quoted "x,y" falls
  // into two with the quotation marks kept. In the literals with a byte-order mark, a hex escape
  // runs on through every hex digit after it; "go" and the commas end it, where a key starting
  // with a to f would be drawn into the escape.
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
      // A byte-order mark is skipped at the start only; elsewhere it is text like any other.
      {"leading byte-order mark",
       "\xEF\xBB\xBFgo,1,2\n\xEF\xBB\xBF,3,4",
       {{"go", "1", "2"}, {"\xEF\xBB\xBF", "3", "4"}}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}},
      {"a cut byte-order mark stays", "\xEF\xBBgo,1", {{"\xEF\xBBgo", "1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Columns(LanguageManager::Parse(c.table)), c.expected) << c.name;
}

// Eleven rows, each there for a lookup below or to get in its way. The heading is an ordinary row
// with the key "key", "hello " differs from "hello" by its blank, and "hello" itself comes twice.
// The last row is three blanks, which parsing keeps.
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
  // Column 0 is the key, column 1 the default text and column 2 the Spanish one. "onlydefault" has
  // two columns, so Spanish falls back to column 1; "emptyspanish" has a third column that is
  // empty, and that empty text is the answer. The error text is left for a key that no row has, or
  // a row such as "onlykey" with no text at all. The fourth column of "markup" is not used by any
  // language here.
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
      // An empty cell is a text: only a column that the row lacks falls back.
      {"emptyspanish", SystemLanguage::Spanish, ""},
      {"emptyspanish", SystemLanguage::English, "Default"},
      {"onlykey", SystemLanguage::English, error},
      {"onlykey", SystemLanguage::Spanish, error},
      {"nodefault", SystemLanguage::English, ""},
      {"nodefault", SystemLanguage::Other, ""},
      {"nodefault", SystemLanguage::Spanish, "Sin texto por defecto"},
      {"markup", SystemLanguage::English, "<color=#ffcc00>Gold</color>"},
      {"markup", SystemLanguage::Spanish, "<color=#ffcc00>Oro</color>"},
  };
  test::TestWorld world;
  LanguageManager* manager = nullptr;
  world.Load("Menu", [&](Scene& s) {
    // The table is handed over inside the build function; by the time Load returns, it has been
    // split into words.
    manager = &s.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    manager->fileContent = kTable;
  });
  ASSERT_EQ(manager->words.size(), 11u);
  for (const LookupCase& c : cases) {
    // The language may change between lookups without parsing the table again, because Text looks
    // at the override each time.
    manager->languageOverride = c.language;
    EXPECT_EQ(manager->Text(c.id), c.expected)
        << "\"" << c.id << "\" in language " << static_cast<int>(c.language);
  }
}

TEST(LanguageManager, ATableFileThatCannotBeReadOrHoldsNoRowIsSaidInOneLineAndGivesErrorTexts) {
  struct Case {
    const char* name;
    // Receives a path in a fresh, empty folder and puts something there, or, for the missing file,
    // nothing.
    std::function<void(const fs::path&)> make;
    const char* says;  // in the one line, besides the file's name
  };
  // Failing to open, failing to read and finding no row each have their own wording. A file with
  // only line ends or only a mark has bytes in it but gives no row, so it counts as empty too.
  // Creating "inside" makes the table's path itself a folder.
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "No such file"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "folder"},
      // The kernel fails every read of this file with an I/O error.
      {"a read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, "read failed"},
      {"empty", [](const fs::path& p) { WriteBytes(p, ""); }, "empty"},
      {"only line ends", [](const fs::path& p) { WriteBytes(p, "\r\n\n"); }, "empty"},
      {"only a byte-order mark", [](const fs::path& p) { WriteBytes(p, "\xEF\xBB\xBF\n"); }, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "localization.csv";
    c.make(path);
    // Capturing starts after the file is made and stops before the scene is built, so the one line
    // counted is ReadTable's own.
    testing::internal::CaptureStderr();
    const std::string text = LanguageManager::ReadTable(path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, "");
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;

    test::TestWorld world;
    world.Load("Menu", [&](Scene& s) {
      // The failed read's result goes on into a component as it would in the game: no rows means
      // that the lookup gives the error text.
      s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = text;
    });
    EXPECT_EQ(LanguageManager::Instance->Text("go"), LanguageManager::kErrorText);
  }
}

TEST(LanguageManager, AnUnreadableTableFileIsSaidInOneLine) {
  TempDir dir;
  const fs::path path = dir / "localization.csv";
  WriteBytes(path, "go,GO!,¡YA!\n");
  test::Forbid(path);
  // The read happens in a child process under another user, so its answer can come back only as an
  // exit code, 0 for an empty table, and as the captured stderr text.
  const test::ChildOutcome child =
      test::RunAsForbiddenUser([&] { return LanguageManager::ReadTable(path).empty() ? 0 : 1; });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(Count(child.stderrText, "\n"), 1u) << child.stderrText;
  EXPECT_NE(child.stderrText.find(path.string() + ": Permission denied"), std::string::npos)
      << child.stderrText;
}

TEST(LanguageManager, AReadableTableFileIsReadWhole) {
  TempDir dir;
  const fs::path path = dir / "localization.csv";
  // Mark and carriage returns must come back from ReadTable unchanged, since it is the parser that
  // skips the one and splits at the others.
  const std::string table = "\xEF\xBB\xBFgo,GO!,¡YA!\r\nyes,Yes,Sí\r\n";
  WriteBytes(path, table);
  testing::internal::CaptureStderr();
  const std::string text = LanguageManager::ReadTable(path);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(text, table);
  test::TestWorld world;
  world.Load("Menu", [&](Scene& s) {
    s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = text;
  });
  LanguageManager::Instance->languageOverride = SystemLanguage::Spanish;
  EXPECT_EQ(LanguageManager::Instance->Text("go"), "¡YA!");  // the first key, despite the mark
  EXPECT_EQ(LanguageManager::Instance->Text("yes"), "Sí");
}

TEST(LanguageManager, WithoutAnOverrideEachLookupAsksTheDeviceLanguage) {
  test::TestWorld world;
  world.Load("Menu", [](Scene& s) {
    s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = kTable;
  });
  LanguageManager& manager = *LanguageManager::Instance;
  // Taken out of the environment for the whole test, so that a value set on the machine running it
  // cannot sway the language.
  ScopedEnv language("LANGUAGE", std::nullopt);
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {{"es_ES.UTF-8", "¡YA!"}, {"fr_FR.UTF-8", "GO!"}, {"es_MX", "¡YA!"}, {"en_GB", "GO!"}};
  // Only the language part counts: es_ES.UTF-8 and es_MX both give Spanish, with or without an
  // encoding. French has no column and gets the default text.
  for (const auto& c : cases) {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. Setting all three alike makes the result
    // the same whichever of them is asked.
    ScopedEnv all("LC_ALL", c.locale);
    ScopedEnv messages("LC_MESSAGES", c.locale);
    ScopedEnv lang("LANG", c.locale);
    EXPECT_EQ(manager.Text("go"), c.expected) << c.locale;
  }
}

TEST(LanguageManager, ASecondCopyGivesWayAndTheFirstTableStays) {
  test::TestWorld world;
  auto build = [](const char* table) {
    // Captures the pointer by value because the function runs after build has returned; the string
    // literal it points to lasts for the whole program.
    return [table](Scene& s) {
      s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = table;
    };
  };
  world.Load("Menu", build("go,first,primero"));
  LanguageManager* first = LanguageManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  // Replaces the builder under the same name, so loading "Menu" again brings a second component
  // with a different table.
  world.scenes.Register("Menu", build("go,second,segundo"));
  world.scenes.LoadSceneAsync("Menu");
  // The load is asynchronous, and these frames let the new scene come in and its extra copy go.
  world.Step(2);
  EXPECT_EQ(LanguageManager::Instance.Get(), first);
  first->languageOverride = SystemLanguage::English;
  EXPECT_EQ(first->Text("go"), "first");
  // The first copy lives in the persistent scene, which is why reloading the menu does not destroy
  // it; the newcomer is gone from the active scene.
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<LanguageManager>().size(), 1u);
  EXPECT_EQ(world.Active().FindAll<LanguageManager>().size(), 0u);
}

}  // namespace
}  // namespace romp
