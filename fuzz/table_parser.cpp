// The localisation table's reader and lookup. Whatever the bytes: no row is empty, the rows hold every
// byte of the text but the line ends (and a leading byte-order mark) in order, and a lookup gives the
// right column of the first row with the key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/session/Words.h"

using namespace romp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<Words> rows = ParseWords(text);

  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string kept;
  for (char c : text) {
    if (c != '\r' && c != '\n') kept += c;
  }
  std::string joined;
  for (const Words& row : rows) {
    FUZZ_CHECK(!row.words.empty());
    std::string line;
    for (size_t i = 0; i < row.words.size(); ++i) {
      FUZZ_CHECK(row.words[i].find_first_of(",\r\n") == std::string::npos);
      line += (i ? "," : "") + row.words[i];
    }
    FUZZ_CHECK(!line.empty());
    joined += line;
  }
  FUZZ_CHECK(joined == kept);

  // Every key, looked up, gives the columns of its first row.
  for (size_t r = 0; r < rows.size() && r < 64; ++r) {
    const std::vector<std::string>& columns = rows[r].words;
    size_t first = 0;
    while (rows[first].words[0] != columns[0]) ++first;
    const std::vector<std::string>& winner = rows[first].words;
    for (bool spanish : {false, true}) {
      const std::optional<std::string> found = LookUpWords(rows, columns[0], spanish);
      if (winner.size() < 2) {
        FUZZ_CHECK(!found);
      } else {
        FUZZ_CHECK(found && *found == winner[spanish && winner.size() > 2 ? 2 : 1]);
      }
    }
  }
  return 0;
}
