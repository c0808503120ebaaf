#pragma once
// Reads a whole file of data (a table, a font, settings, a script) without ever throwing: a missing
// file, a folder, a file the user may not read or a read that fails part-way all come back as an error
// text, ready for one log line.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace romp {

// Far above any data file the game ships or writes; a bigger file is refused rather than read into memory.
inline constexpr std::size_t kDataFileLimit = 256u << 20;

// The whole file, or "<path>: <reason>". The error code is ENOENT when nothing is at the path (the caller
// may treat this as "use the defaults"), another errno value otherwise.
Result<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t limit = kDataFileLimit);

// Writes text to a file that must not exist yet (a name already taken fails with the code EEXIST), synced
// to disk before it returns. When it cannot, "cannot write <path>: <reason>" with errno as the code; a
// file it began is removed again.
Result<void> WriteNewDataFile(const std::filesystem::path& path, const std::string& text,
                              unsigned mode = 0666);

// Writes text over the file at path (or a new one) so that a reader, a kill or a full disk part-way
// only ever leaves the old file or the new one, never a cut one: the text goes to a new file beside it,
// synced, then renamed over it, and the folder is synced. Creates the folder when it is missing. On
// failure, "cannot write <path>: <reason>", and the old file is as it was.
Result<void> ReplaceDataFile(const std::filesystem::path& path, const std::string& text);

}  // namespace romp
