#pragma once
// One row of the localisation table, and the table's reading and lookup rules (LanguageManager uses
// them; they need nothing of the scene).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

struct Words {
  // The row's columns in file order: 0 the key, 1 the default text, 2 the Spanish text; more are ignored.
  std::vector<std::string> words;

  friend bool operator==(const Words&, const Words&) = default;
};

// The rows of a table text: a UTF-8 byte-order mark at its start is skipped, every line feed and every
// carriage return ends a row (empty rows are dropped, a row of blanks stays), every comma ends a column
// (no quoting, nothing trimmed, empty columns kept).
std::vector<Words> ParseWords(std::string_view table);

// The text of the first row keyed id: its Spanish column when spanish and the row has one, else its
// default column; nothing when no row has the key or the row lacks the default column.
std::optional<std::string> LookUpWords(const std::vector<Words>& rows, std::string_view id, bool spanish);

}  // namespace romp
