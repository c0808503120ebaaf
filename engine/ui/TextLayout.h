#pragma once
// Where the characters of a text go inside a rectangle: line breaks at '\n' and, with wrapping, at
// blanks before a word that would cross the right edge (a word longer than a line breaks between
// characters); nine alignments; best fit tries sizes from the largest down, one UI unit at a time,
// and takes the first at which the text fits. Positions are in the rectangle's space (UI units, y down).
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiRect.h"

namespace romp {

class Font;

class TextLayout {
 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  struct Settings {
    float fontSize = 32.0f;  // UI units per em
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;        // break lines at the rectangle's width
    bool bestFit = false;    // pick the size between minSize and maxSize instead of fontSize
    float minSize = 10.0f;   // UI units
    float maxSize = 40.0f;   // UI units
    float lineSpacing = 1.0f;  // factor on the font's line height
    bool bold = false;       // every character bold
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  // A character that leaves ink (blanks and line breaks have none).
  struct Glyph {
    char32_t codepoint = 0;
    bool bold = false;
    float size = 0.0f;           // UI units per em
    Vec2 pen{0.0f};              // the pen on the baseline where the glyph starts
    std::optional<Color> color;  // the markup colour, if any
    int character = 0;           // index into the shown characters
  };

  struct Line {
    float top = 0.0f, height = 0.0f, baseline = 0.0f;  // UI units, y down
    float left = 0.0f;   // x where the line starts (after alignment)
    float width = 0.0f;  // ink width, trailing blanks left out
    float end = 0.0f;    // pen x after the last character, blanks included, from left
    int firstCharacter = 0, endCharacter = 0;  // the characters [first, end) on the line
  };

  struct Caret {
    Vec2 top{0.0f};  // the caret's top end
    float height = 0.0f;
    int line = 0;
  };

  static TextLayout Build(const Font& font, const std::vector<TextRun>& runs, const UiRect& rect,
                          const Settings& settings);

  float FontSize() const { return fontSize_; }  // the size used (best fit's choice)
  bool Fits() const { return fits_; }           // the text fits the rectangle at that size
  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  const std::vector<Line>& Lines() const { return lines_; }
  int CharacterCount() const { return characterCount_; }
  // Width of the widest line and height of all lines, UI units.
  Vec2 ContentSize() const { return contentSize_; }
  // The caret in front of character index (0 .. CharacterCount(), clamped).
  Caret CaretAt(int index) const;
  // The caret index nearest to a point of the rectangle's space.
  int NearestCaret(Vec2 point) const;

 private:
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  std::vector<float> characterX_;  // pen x of each character from its line's left
  std::vector<int> characterLine_;
  int characterCount_ = 0;
  float fontSize_ = 0.0f;
  bool fits_ = true;
  Vec2 contentSize_{0.0f};
};

}  // namespace romp
