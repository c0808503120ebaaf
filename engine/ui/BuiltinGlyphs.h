#pragma once
// The pixel glyphs of the font built into the program, for when no font file can be used: 5 pixels
// wide, 7 tall above the baseline and 2 below, with accents composed over their letters for Spanish and
// the other Latin-1 languages.
#include <array>
#include <optional>

namespace romp {

struct BuiltinGlyph {
  // Rows from the top: 2 accent rows, 7 body rows ending on the baseline, 2 descender rows. Bit 4 of a
  // row is its left pixel.
  static constexpr int kWidth = 5;
  static constexpr int kRows = 11;
  static constexpr int kBaselineRow = 9;  // the first row below the baseline
  std::array<unsigned char, kRows> rows{};
};

// The glyph of a character, or nothing when the built-in font does not draw it.
std::optional<BuiltinGlyph> FindBuiltinGlyph(char32_t codepoint);

}  // namespace romp
