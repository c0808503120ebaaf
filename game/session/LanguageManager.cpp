#include "game/session/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/scene/Singleton.h"

namespace romp {

Ref<LanguageManager> LanguageManager::Instance;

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

std::vector<Words> LanguageManager::Parse(std::string_view table) {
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

std::string LanguageManager::ReadTable(const std::filesystem::path& path) {
  DataFile file = ReadDataFile(path);
  if (!file) {
    Log::Error("cannot read the localisation table " + file.error + "; every translated text shows Error");
    return {};
  }
  if (Parse(file.bytes).empty()) {
    Log::Error("the localisation table " + path.string() + " is empty; every translated text shows Error");
    return {};
  }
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
  for (const Words& row : words) {
    const std::vector<std::string>& columns = row.words;
    if (columns.empty() || columns[0] != id) continue;
    // An empty cell is a text like any other; only a column the row lacks falls back.
    if (Language() == SystemLanguage::Spanish && columns.size() > 2) return columns[2];
    return columns.size() > 1 ? columns[1] : kErrorText;
  }
  return kErrorText;
}

}  // namespace romp
