/*
 * Turns colour text into a Color and blends two colours. Parsing takes one of two routes, hex
 * digits after '#' or a scan of the name table, and both end in a packed 0xRRGGBBAA value handed
 * to FromHex.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <array>

#include "engine/core/MathUtil.h"

namespace romp {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Only a is lowered, so b must already be lower case, as the table names are. The size test comes
// first because std::equal would otherwise read past a shorter b.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == y; });
}

struct NamedColor {
  std::string_view name;  // lower case
  uint32_t rgba;
};

constexpr std::array<NamedColor, 14> kNames{{
    {"red", 0xFF0000FFu},
    {"green", 0x008000FFu},
    {"blue", 0x0000FFFFu},
    {"white", 0xFFFFFFFFu},
    {"black", 0x000000FFu},
    {"yellow", 0xFFFF00FFu},
    {"orange", 0xFFA500FFu},
    {"purple", 0x800080FFu},
    {"grey", 0x808080FFu},
    {"gray", 0x808080FFu},
    {"cyan", 0x00FFFFFFu},
    {"magenta", 0xFF00FFFFu},
    {"lime", 0x00FF00FFu},
    {"clear", 0x00000000u},
}};

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view digits = text.substr(1);
    // Eight digits fill the 32 bits exactly; short forms such as "#fff" are refused.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      value = (value << 4) | uint32_t(d);
    }
    // Without alpha digits the colour is opaque: "#FF8000" becomes 0xFF8000FF.
    if (digits.size() == 6) value = (value << 8) | 0xFFu;
    return FromHex(value);
  }
  for (const NamedColor& named : kNames) {
    if (EqualsIgnoreCase(text, named.name)) return FromHex(named.rgba);
  }
  return std::nullopt;
}

Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace romp
