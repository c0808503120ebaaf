// The settings file's reader. Whatever the bytes: every value it gives lies in its range, and what it
// gives is what it reads back after being written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using namespace romp;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetLevel(LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Settings settings = Settings::Parse(text, "fuzz");
  FUZZ_CHECK(settings.OutOfRange().empty());
  const Settings back = Settings::Parse(Settings::ToText(settings), "fuzz");
  FUZZ_CHECK(back == settings);
  return 0;
}
