#pragma once
// UTF-8 to code points and back. Bytes that do not form a valid sequence read as U+FFFD each.
#include <string>
#include <string_view>

namespace romp {

class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view codepoints);
  static void Append(std::string& out, char32_t codepoint);
  // Characters (code points) in the text.
  static size_t Length(std::string_view text) { return Decode(text).size(); }
};

}  // namespace romp
