#pragma once
// What happens after the game finished writing a file it keeps (a store commit, a settings rename).
// On the desktop the write is already on disk when it returns. In the browser the files live in memory
// over an IndexedDB copy: this starts copying them at once, and says on the console when the copy is
// done. One IndexedDB transaction carries each copy, so a tab closed during one loses at most the last
// write and never leaves a file half copied.
#include <filesystem>

namespace romp {

void FileWritten(const std::filesystem::path& file);

}  // namespace romp
