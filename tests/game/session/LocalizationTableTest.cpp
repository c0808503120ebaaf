// The shipped table, data/localization.csv, as the game reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "game/session/LanguageManager.h"
#include "support/FileText.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::Count;

// Every key the game's code asks for.
const char* const kGameKeys[] = {
    "go",
    "qualified",
    "roundover",
    "gameover",
    "remaining",
    "winner",
    "selected",
    "select",
    "gotostore",
    "use",
    "used",
    "common",
    "legendary",
    "confirm",
    "unlockcommonskin",
    "unlocklegendaryskin",
    "funds",
    "watchadcoins",
    "watchadgems",
    "yes",
    "congrat",
    "allcommonskins",
    "alllegendaryskins",
    "ok",
    "freecoins",
    "freegems",
    "comingsoon",
    "rememberupdate",
    "play",
    "store",
    "skins",
    "profile",
    "yourname",
    "trophies",
    "crowns",
    "owned",
    "notowned",
    "commonskin",
    "legendaryskin",
    "potion",
    "newskin",
    "tapgift",
    "rewards",
    "tournamentwon",
    "continue",
    "loading",
    "adlabel",
    "adtagline",
    "adplay",
    "adrewardin",
    "adrewarded",
};

// Binary mode hands over the file's bytes unchanged, line endings included. A file that cannot be
// opened gives an empty string rather than an error, which SetUp then reports together with the
// folder it looked in.
std::string ShippedTable() {
  std::ifstream in(Paths::AssetDir() / LanguageManager::kTableFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LocalizationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table goes in while the scene is being built, so it is already there when the manager's
    // words are checked below.
    world.Load("Menu", [](Scene& s) {
      s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent = ShippedTable();
    });
    manager = LanguageManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->words.empty()) << "no table at " << Paths::AssetDir();
  }
  // The override stays on the manager after the call. Since each call sets it again, lookups in
  // different languages can be mixed in any order.
  std::string In(SystemLanguage language, const std::string& key) {
    manager->languageOverride = language;
    return manager->Text(key);
  }

  test::TestWorld world;
  LanguageManager* manager = nullptr;
};

TEST_F(LocalizationTable, EveryGameKeyHasATextInEveryLanguage) {
  for (const char* key : kGameKeys) {
    // A row holds a key and two texts, so Other has no column of its own and must still come out
    // as a usable text.
    for (SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::Other}) {
      const std::string text = In(language, key);
      EXPECT_FALSE(text.empty()) << key;
      // An error marker is not empty and would pass the check above. The search also means that no
      // shipped text for these keys may contain the word "Error".
      EXPECT_EQ(text.find("Error"), std::string::npos) << key << ": " << text;
    }
  }
}

TEST_F(LocalizationTable, RowsAreWellFormed) {
  std::set<std::string> keys;
  for (const Words& row : manager->words) {
    // Stops the test here, because the next line reads the first cell.
    ASSERT_FALSE(row.words.empty());
    const std::string& key = row.words[0];
    // A stray comma would shift a text into the wrong column.
    EXPECT_EQ(row.words.size(), 3u) << key;
    // insert gives false in second when the key is already in the set, so the later of two equal
    // rows is the one reported.
    EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
    for (const std::string& cell : row.words) {
      EXPECT_FALSE(cell.empty()) << key;
      EXPECT_NE(cell.front(), ' ') << key;
      EXPECT_NE(cell.back(), ' ') << key;
    }
  }
}

TEST_F(LocalizationTable, SpanishIsTranslatedWithItsOwnPunctuation) {
  // These three hold letters outside ASCII, so a text garbled anywhere between the file and Text
  // shows up as a plain mismatch.
  EXPECT_EQ(In(SystemLanguage::Spanish, "go"), "¡YA!");
  EXPECT_EQ(In(SystemLanguage::Spanish, "yes"), "Sí");
  EXPECT_EQ(In(SystemLanguage::Spanish, "common"), "Común");
  for (const char* key : kGameKeys) {
    const std::string english = In(SystemLanguage::English, key);
    std::string spanish = In(SystemLanguage::Spanish, key);
    // Equal texts count as untranslated. A word spelled the same in both languages would therefore
    // fail here.
    EXPECT_NE(spanish, english) << key;
    // The round driver appends "!" to this one itself.
    if (std::string(key) == "qualified") spanish += "!";
    // Spanish opens an exclamation as well as closing it: "¡YA!" counts one of each, while "YA!"
    // would count none against one.
    EXPECT_EQ(Count(spanish, "¡"), Count(spanish, "!")) << key << ": " << spanish;
    EXPECT_EQ(Count(spanish, "¿"), Count(spanish, "?")) << key << ": " << spanish;
  }
}

}  // namespace
}  // namespace romp
