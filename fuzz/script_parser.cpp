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
  const ScriptParser::Result result = ScriptParser::Parse(text, "fuzz");
  if (!result.ok) {
    const std::string message = result.error.Describe();
    FUZZ_CHECK(!result.error.message.empty());
    FUZZ_CHECK(message.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(result.error.line >= 1 && result.error.line <= lines);
    return 0;
  }
  double previous = 0.0;
  for (const ScriptAction& action : result.script.actions) {
    FUZZ_CHECK(action.time >= previous);
    FUZZ_CHECK(action.line >= 1 && action.line <= lines);
    FUZZ_CHECK(bool(action.run));
    previous = action.time;
  }
  return 0;
}
