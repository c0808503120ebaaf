#include "engine/platform/StorageSync.h"

namespace romp {

void FileWritten(const std::filesystem::path& /*file*/) {}

}  // namespace romp
