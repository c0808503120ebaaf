#include "game/session/Words.h"

namespace romp {
namespace {

std::vector<std::string> SplitColumns(std::string_view row) {
  std::vector<std::string> columns;
  size_t start = 0;
  for (;;) {
    const size_t comma = row.find(',', start);
    columns.emplace_back(row.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return columns;
}

}  // namespace

std::vector<Words> ParseWords(std::string_view table) {
  std::vector<Words> rows;
  // Some editors save UTF-8 with a byte-order mark; it would otherwise become part of the first key.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (table.substr(0, kByteOrderMark.size()) == kByteOrderMark) table.remove_prefix(kByteOrderMark.size());
  size_t start = 0;
  while (start <= table.size()) {
    size_t end = table.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = table.size();
    if (end > start) rows.push_back(Words{SplitColumns(table.substr(start, end - start))});
    start = end + 1;
  }
  return rows;
}

std::optional<std::string> LookUpWords(const std::vector<Words>& rows, std::string_view id, bool spanish) {
  for (const Words& row : rows) {
    const std::vector<std::string>& columns = row.words;
    if (columns.empty() || columns[0] != id) continue;
    // An empty cell is a text like any other; only a column the row lacks falls back.
    if (spanish && columns.size() > 2) return columns[2];
    if (columns.size() > 1) return columns[1];
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace romp
