/*
 * Checks parsing, packing and blending of colours. Text is either a hash with six or eight hex
 * digits or a known name in upper or lower case; anything else in the table must yield no colour.
 * Channels are floats from 0 to 1, so a byte is divided by 255, and comparisons of derived values
 * allow a small tolerance.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace romp {
namespace {

void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(Color, ParseHtml) {
  // Alpha comes last and is 1 when left out. 0x33 is 51, and 51 / 255 is 0.2. Rejected texts
  // include wrong digit counts, a non-hex digit, a missing hash, and names that are cut short, too
  // long or preceded by a space.
  const struct {
    std::string_view text;
    std::optional<Color> expected;
  } cases[] = {
      {"#FF0000", Color(1, 0, 0, 1)},
      {"#00ff00", Color(0, 1, 0, 1)},
      {"#336699", Color(0.2f, 0.4f, 0.6f, 1)},
      {"#ff000080", Color(1, 0, 0, 128.0f / 255.0f)},
      {"#AbCdEf00", Color(171.0f / 255, 205.0f / 255, 239.0f / 255, 0)},
      {"red", Color(1, 0, 0, 1)},
      {"RED", Color(1, 0, 0, 1)},
      {"Green", Color(0, 128.0f / 255, 0, 1)},
      {"lime", Color(0, 1, 0, 1)},
      {"blue", Color(0, 0, 1, 1)},
      {"white", Color(1, 1, 1, 1)},
      {"black", Color(0, 0, 0, 1)},
      {"yellow", Color(1, 1, 0, 1)},
      {"orange", Color(1, 165.0f / 255, 0, 1)},
      {"purple", Color(128.0f / 255, 0, 128.0f / 255, 1)},
      {"grey", Color(128.0f / 255, 128.0f / 255, 128.0f / 255, 1)},
      {"GRAY", Color(128.0f / 255, 128.0f / 255, 128.0f / 255, 1)},
      {"cyan", Color(0, 1, 1, 1)},
      {"Magenta", Color(1, 0, 1, 1)},
      {"clear", Color(0, 0, 0, 0)},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#123456789", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#12 456", std::nullopt},
      {"FF0000", std::nullopt},
      {"redd", std::nullopt},
      {"re", std::nullopt},
      {" red", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const std::optional<Color> got = Color::ParseHtml(c.text);
    // Stops the test on a mismatch, so both optionals hold a value when they are read below.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) ExpectColorNear(*got, *c.expected);
  }
}

TEST(Color, FromHexLerpAndEquality) {
  // Red sits in the highest byte and alpha in the lowest: 0xCC is 204, and 204 / 255 is 0.8.
  ExpectColorNear(Color::FromHex(0x336699CCu), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(Color::FromHex(0xFFFFFFFFu), Color::White);
  EXPECT_EQ(Color::FromHex(0x00000000u), Color::Clear);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_NE(Color::Red, Color::Blue);
  EXPECT_NE(Color(1, 0, 0, 1), Color(1, 0, 0, 0.5f));
  ExpectColorNear(Lerp(Color::Black, Color::White, 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
  // Alpha is blended like the other channels, without weighting the colour by it, so red is also
  // halfway.
  ExpectColorNear(Lerp(Color::Clear, Color::Red, 0.5f), Color(0.5f, 0, 0, 0.5f));
  // A blend factor outside 0 to 1 is clamped, so the result is exactly one of the ends.
  EXPECT_EQ(Lerp(Color::Black, Color::White, -1.0f), Color::Black);
  EXPECT_EQ(Lerp(Color::Black, Color::White, 2.0f), Color::White);
  const Vec4 v = Color(0.1f, 0.2f, 0.3f, 0.4f).ToVec4();
  EXPECT_EQ(v, Vec4(0.1f, 0.2f, 0.3f, 0.4f));
  // Requires the constant and the comparison to work at compile time. This grey is 0.5, slightly
  // darker than the 128 / 255 parsed from the name.
  static_assert(Color::Gray == Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace romp
