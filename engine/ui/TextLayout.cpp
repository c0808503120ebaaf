/*
 * Breaks styled text into lines and places its glyphs in a rectangle, then answers caret questions
 * about the result. Build() flattens the runs into items, one per character, and lets Arrange()
 * find line breaks and pen positions at a given font size, several times over when best fit is on.
 * It then aligns the chosen pass and stores lines, glyphs and per-character positions. CaretAt()
 * and NearestCaret() read those, so item indices, line ranges and caret indices all count the same
 * characters.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace romp {
namespace {

constexpr float kSlack = 0.01f;  // UI units: rounding must not push a fitting text to the next line

struct Item {
  char32_t codepoint;
  bool bold;
  std::optional<float> tagSize;
  std::optional<Color> color;
};

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000;
}

// Line ranges are half-open. An entry of ends is the pen after everything on the line, trailing
// blanks included; widths stops at the last inked character, so trailing blanks don't disturb
// alignment.
struct Pass {
  std::vector<float> x, size;        // per item: pen x from the line's left, font size
  std::vector<std::pair<int, int>> lines;  // item ranges
  std::vector<float> ends, widths;
  float widest = 0.0f, height = 0.0f;
};

// Greedy line breaking: each word goes on the current line if it fits, else starts the next one.
Pass Arrange(const Font& font, const std::vector<Item>& items, float fontSize, float baseSize, float width,
             bool wrap, float lineSpacing) {
  Pass p;
  const int n = static_cast<int>(items.size());
  p.x.assign(size_t(n), 0.0f);
  p.size.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const Item& it = items[size_t(i)];
    // Tagged sizes scale with the size being tried: a 48 tag in a text of base size 32 becomes 24
    // when 16 is tried.
    p.size[size_t(i)] = it.tagSize ? *it.tagSize * fontSize / baseSize : fontSize;
  }
  const auto advance = [&](int i) {
    return font.Advance(items[size_t(i)].codepoint, items[size_t(i)].bold) * p.size[size_t(i)];
  };
  int start = 0;
  float x = 0.0f;
  int previous = -1;  // the last inked item on the line, for kerning
  bool inked = false;
  const auto endLine = [&](int end) {
    p.lines.emplace_back(start, end);
    p.ends.push_back(x);
    start = end;
    x = 0.0f;
    previous = -1;
    inked = false;
  };
  int i = 0;
  while (i < n) {
    const char32_t c = items[size_t(i)].codepoint;
    // The line break belongs to the line it ends, so the next line starts at the item after it.
    if (c == U'\n') {
      p.x[size_t(i)] = x;
      endLine(i + 1);
      ++i;
      continue;
    }
    // Blanks never cause a wrap; they may hang past the right edge. They also interrupt kerning.
    if (IsBlank(c)) {
      p.x[size_t(i)] = x;
      x += advance(i);
      previous = -1;
      ++i;
      continue;
    }
    int j = i;
    float wordWidth = 0.0f;
    for (int prev = -1; j < n && items[size_t(j)].codepoint != U'\n' && !IsBlank(items[size_t(j)].codepoint); ++j) {
      if (prev >= 0) {
        wordWidth += font.Kerning(items[size_t(prev)].codepoint, items[size_t(j)].codepoint,
                                  items[size_t(j)].bold) * p.size[size_t(j)];
      }
      wordWidth += advance(j);
      prev = j;
    }
    // A line holding nothing but blanks is not broken here, so an overlong word doesn't leave an
    // empty line before it.
    if (wrap && inked && x + wordWidth > width + kSlack) endLine(i);
    for (int k = i; k < j; ++k) {
      float kern = 0.0f;
      if (previous >= 0) {
        kern = font.Kerning(items[size_t(previous)].codepoint, items[size_t(k)].codepoint, items[size_t(k)].bold) *
               p.size[size_t(k)];
      }
      const float a = advance(k);
      // Splits a word wider than the line. With width 50 and letters 20 wide, "abcd" becomes "ab"
      // and "cd", as the third letter would end at 60. The k > start test keeps at least one item
      // per line, however narrow the rectangle.
      if (wrap && k > start && x + kern + a > width + kSlack) {
        endLine(k);
        kern = 0.0f;
      }
      x += kern;
      p.x[size_t(k)] = x;
      x += a;
      previous = k;
      inked = true;
    }
    i = j;
  }
  // Closes the last line even when it is empty, so an empty text has one line and a final line
  // break leaves an empty line for the caret.
  endLine(n);

  for (size_t l = 0; l < p.lines.size(); ++l) {
    const auto [a, b] = p.lines[l];
    float w = 0.0f, biggest = 0.0f;
    for (int k = a; k < b; ++k) {
      biggest = std::max(biggest, p.size[size_t(k)]);
      const char32_t c = items[size_t(k)].codepoint;
      if (c != U'\n' && !IsBlank(c)) w = std::max(w, p.x[size_t(k)] + advance(k));
    }
    if (biggest <= 0.0f) biggest = fontSize;
    p.widths.push_back(w);
    p.widest = std::max(p.widest, w);
    p.height += biggest * font.LineHeight() * lineSpacing;
  }
  return p;
}

}  // namespace

TextLayout TextLayout::Build(const Font& font, const std::vector<TextRun>& runs, const UiRect& rect,
                             const Settings& s) {
  std::vector<Item> items;
  for (const TextRun& r : runs) {
    for (char32_t c : Utf8::Decode(r.text)) {
      // Dropped before indices are given out, so a Windows line ending counts as one character.
      if (c == U'\r') continue;
      items.push_back(Item{c, r.bold || s.bold, r.size, r.color});
    }
  }
  // Arrange() divides by this, so it is kept above zero.
  const float base = std::max(s.fontSize, 0.01f);
  const float width = rect.size.x, height = rect.size.y;
  // Width is left out when wrapping, since the breaks already handle it.
  const auto fits = [&](const Pass& p) {
    return p.height <= height + kSlack && (s.wrap || p.widest <= width + kSlack);
  };

  float size = base;
  Pass pass;
  if (s.bestFit) {
    const float hi = std::max(s.maxSize, s.minSize), lo = std::max(s.minSize, 1.0f);
    bool found = false;
    // Tries whole sizes from the largest down and takes the first that fits. With a minimum of
    // 10.5 the last try is 11, and the fallback below then uses 10.5 itself, whether or not it
    // fits.
    for (float t = std::floor(hi); t >= lo - 1e-3f; t -= 1.0f) {
      pass = Arrange(font, items, t, base, width, s.wrap, s.lineSpacing);
      if (fits(pass)) {
        size = t;
        found = true;
        break;
      }
    }
    if (!found) {
      size = lo;
      pass = Arrange(font, items, size, base, width, s.wrap, s.lineSpacing);
    }
  } else {
    pass = Arrange(font, items, size, base, width, s.wrap, s.lineSpacing);
  }

  TextLayout out;
  out.fontSize_ = size;
  out.fits_ = fits(pass);
  out.characterCount_ = static_cast<int>(items.size());
  out.contentSize_ = Vec2(pass.widest, pass.height);
  out.characterX_ = pass.x;
  out.characterLine_.assign(items.size(), 0);

  // The alignment's value is row * 3 + column: 5 gives column 2 and row 1, right-aligned and
  // vertically centred.
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  float top = rect.min.y;
  // Content taller than the rectangle makes this negative: 140 in a height of 100 starts 20 above
  // the top and overflows equally at both ends.
  if (row == 1) top += (height - pass.height) * 0.5f;
  if (row == 2) top += height - pass.height;
  for (size_t l = 0; l < pass.lines.size(); ++l) {
    const auto [a, b] = pass.lines[l];
    float biggest = 0.0f;
    // Must match the line height rule in Arrange(), or the lines would not add up to the height
    // used for alignment.
    for (int k = a; k < b; ++k) biggest = std::max(biggest, pass.size[size_t(k)]);
    if (biggest <= 0.0f) biggest = size;
    Line line;
    line.top = top;
    line.height = biggest * font.LineHeight() * s.lineSpacing;
    line.baseline = top + biggest * font.Ascent();
    line.width = pass.widths[l];
    line.end = pass.ends[l];
    line.left = rect.min.x;
    if (column == 1) line.left += (width - line.width) * 0.5f;
    if (column == 2) line.left += width - line.width;
    line.firstCharacter = a;
    line.endCharacter = b;
    for (int k = a; k < b; ++k) {
      // Set before blanks and breaks are skipped, because they have no glyph but still need a
      // caret position.
      out.characterLine_[size_t(k)] = static_cast<int>(l);
      const Item& it = items[size_t(k)];
      if (it.codepoint == U'\n' || IsBlank(it.codepoint)) continue;
      out.glyphs_.push_back(Glyph{it.codepoint, it.bold, pass.size[size_t(k)],
                                  Vec2(line.left + pass.x[size_t(k)], line.baseline), it.color, k});
    }
    out.lines_.push_back(line);
    top += line.height;
  }
  return out;
}

TextLayout::Caret TextLayout::CaretAt(int index) const {
  Caret c;
  if (lines_.empty()) return c;
  // The index one past the last character is valid and means the end of the text, handled after
  // the branch.
  index = std::clamp(index, 0, characterCount_);
  if (index < characterCount_) {
    c.line = characterLine_[size_t(index)];
    const Line& l = lines_[size_t(c.line)];
    c.top = Vec2(l.left + characterX_[size_t(index)], l.top);
    c.height = l.height;
    return c;
  }
  c.line = static_cast<int>(lines_.size()) - 1;
  const Line& l = lines_.back();
  c.top = Vec2(l.left + l.end, l.top);
  c.height = l.height;
  return c;
}

// Picks the line by y, then the closest stop by x. Points above the text get the first line,
// points below it the last.
int TextLayout::NearestCaret(Vec2 point) const {
  if (lines_.empty()) return 0;
  size_t line = lines_.size() - 1;
  for (size_t l = 0; l < lines_.size(); ++l) {
    if (point.y < lines_[l].top + lines_[l].height) {
      line = l;
      break;
    }
  }
  const Line& l = lines_[line];
  int best = l.firstCharacter;
  float bestDistance = INFINITY;
  // The stops of a line: before each of its characters, and its end unless a break ends it there.
  const bool lastLine = line + 1 == lines_.size();
  // The end index of a line that isn't last is already the next line's first caret. A line of
  // characters 0 to 5 therefore stops at 5, before its break or final character.
  const int lastStop = lastLine ? l.endCharacter : std::max(l.firstCharacter, l.endCharacter - 1);
  for (int k = l.firstCharacter; k <= lastStop; ++k) {
    const float x = CaretAt(k).top.x;
    const float d = std::abs(point.x - x);
    // On a tie the earlier stop wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

}  // namespace romp
