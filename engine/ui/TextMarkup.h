#pragma once
// The colour markup of the game's texts. Tags: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>
// (names as Color::ParseHtml reads them, optionally in double quotes), <b> for bold and <size=N>
// for a font size in UI units, each closed by </color>, </b>, </size>; tags nest. A tag counts only
// when it is well formed and properly closed: anything else ("<colour=red>", "<b" without its '>',
// an unclosed "<b>", a stray "</b>") is text and shows as typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace romp {

// A stretch of text in one style.
struct TextRun {
  std::string text;            // UTF-8
  std::optional<Color> color;  // the markup colour; none: the text's own colour
  bool bold = false;
  std::optional<float> size;   // font size in UI units; none: the text's own size
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class TextMarkup {
 public:
  // The runs of the text in order; adjacent runs differ in style; empty text gives no runs.
  static std::vector<TextRun> Parse(std::string_view text);
  // The text as it shows, without the tags that count.
  static std::string Plain(std::string_view text);
};

}  // namespace romp
