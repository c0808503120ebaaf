// The input script reader with the engine's own actions. Whatever the bytes: it either gives actions in
// time order, each from a line of the text, or refuses with a message of one line that names a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptParser.h"

using namespace romp;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetLevel(LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  const Result<Script> result = ScriptParser::Parse(text, "fuzz");
  if (!result) {
    const std::string& message = result.Error();
    FUZZ_CHECK(message.rfind("fuzz:" + std::to_string(result.ErrorCode()) + ": ", 0) == 0);
    FUZZ_CHECK(message.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(result.ErrorCode() >= 1 && result.ErrorCode() <= lines);
    return 0;
  }
  double previous = 0.0;
  for (const ScriptAction& action : result->actions) {
    FUZZ_CHECK(action.time >= previous);
    FUZZ_CHECK(action.line >= 1 && action.line <= lines);
    FUZZ_CHECK(bool(action.run));
    previous = action.time;
  }
  return 0;
}
