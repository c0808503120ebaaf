// The bots' name list reader. Whatever the bytes: no name is empty, blank at either end or a comment,
// none is longer than the player's own name may be, the list is capped, and a name that was not cut is
// found as it is in the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/ui/Utf8.h"
#include "game/opponents/BotNames.h"
#include "game/core/SaveData.h"

using namespace romp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BotNamesRead read = ReadBotNames(text);
  FUZZ_CHECK(read.names.size() <= kBotNamesMax);
  FUZZ_CHECK(read.leftOut == 0 || read.names.size() == kBotNamesMax);
  FUZZ_CHECK(read.cut <= read.names.size());
  size_t whole = 0;
  for (const std::string& name : read.names) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.front() != '#');
    FUZZ_CHECK(name.find('\n') == std::string::npos);
    for (char end : {name.front(), name.back()}) FUZZ_CHECK(end != ' ' && end != '\t' && end != '\r');
    FUZZ_CHECK(Utf8::Length(name) <= static_cast<size_t>(kPlayerNameLimit));
    whole += text.find(name) != std::string_view::npos ? 1 : 0;
  }
  // Only a cut name may be missing from the text (a cut may end in a replaced broken character).
  FUZZ_CHECK(read.names.size() - whole <= read.cut);
  return 0;
}
