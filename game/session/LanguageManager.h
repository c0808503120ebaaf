#pragma once
// The localisation table and its lookups, for the whole run.
//
// The table is plain text: a UTF-8 byte-order mark at its start is skipped, every line feed and every
// carriage return ends a row (empty rows are dropped, a row of blanks stays), every comma ends a column
// (no quoting, nothing trimmed, empty columns kept). Column 0 is the key, matched exactly; the first row
// with a key wins. Column 1 is the default text, column 2 the Spanish one; an empty cell is a text like
// any other. A row that lacks the default column gives the red error text; a row that lacks the Spanish
// column gives the default text on a Spanish device.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/session/Words.h"

namespace romp {

class LanguageManager : public Behaviour {
 public:
  // Shown for a key that no row has: the word Error in red.
  static constexpr const char* kErrorText = "<color=red>Error</color>";
  // The table file in the game data folder.
  static constexpr const char* kTableFile = "localization.csv";

  // The one localisation manager; set by the first copy at creation, never cleared.
  static Ref<LanguageManager> Instance;

  // The table's whole text (the text asset), set by the scene before creation.
  std::string fileContent;
  // The parsed table, one entry per row, in file order; filled at creation.
  std::vector<Words> words;
  // When set, used in place of the device language (tests, a future language option).
  std::optional<SystemLanguage> languageOverride;

  // Before the other behaviours of the menu scene, so that their creation hooks can already look up texts.
  int ExecutionOrder() const override { return -100; }

  // Claims the singleton and parses fileContent into words.
  void OnCreate() override;

  // The text of key id in the device's language, or kErrorText when no row has that key.
  std::string Text(const std::string& id) const;

  // The rows of a table text, as the manager reads fileContent.
  static std::vector<Words> Parse(std::string_view table);
  // The text of the table file for fileContent. A file that cannot be read, or that holds no row, is
  // said in one line naming it; the text is then empty, so every lookup gives kErrorText.
  static std::string ReadTable(const std::filesystem::path& path);

 private:
  SystemLanguage Language() const;
};

}  // namespace romp
