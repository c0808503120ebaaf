#include <emscripten.h>

#include "engine/platform/StorageSync.h"

namespace romp {

void FileWritten(const std::filesystem::path& file) {
  // The page's copier (see the page script) runs one copy at a time and starts another at once when a
  // write came in meanwhile, so the last write is always copied; each copy is one IndexedDB transaction.
  EM_ASM({ if (Module.rompPersist) Module.rompPersist(UTF8ToString($0)); }, file.c_str());
}

}  // namespace romp
