#pragma once
// Reads a whole file of data (a table, a font, settings, a script) without ever throwing: a missing
// file, a folder, a file the user may not read or a read that fails part-way all come back as an error
// text, ready for one log line.
#include <cstddef>
#include <filesystem>
#include <string>

namespace romp {

struct DataFile {
  bool ok = false;
  bool missing = false;  // nothing at the path (the caller may treat this as "use the defaults")
  std::string bytes;     // the whole file when ok
  std::string error;     // when not ok: "<path>: <reason>"
  explicit operator bool() const { return ok; }
};

// Far above any data file the game ships or writes; a bigger file is refused rather than read into memory.
inline constexpr std::size_t kDataFileLimit = 256u << 20;

DataFile ReadDataFile(const std::filesystem::path& path, std::size_t limit = kDataFileLimit);

// Writes text to a file that must not exist yet (a name already taken fails with EEXIST), synced to
// disk before it returns. False with errno set when it cannot; a file it began is removed again.
bool WriteNewDataFile(const std::filesystem::path& path, const std::string& text, unsigned mode = 0666);

}  // namespace romp
