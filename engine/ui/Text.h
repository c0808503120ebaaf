#pragma once
// A UI text: UTF-8, in the game's rounded font unless another is set, with the colour markup of
// TextMarkup (when richText is on), wrapping, best fit and nine alignments inside its rectangle.
// Its mesh has six vertices per visible character (blanks and line breaks have none), in reading order.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTarget.h"

namespace romp {

class Font;

class Text : public Graphic, public TextTarget {
 public:
  using Alignment = TextLayout::Alignment;

  std::shared_ptr<Font> font;  // null: Font::Default()
  float fontSize = 32.0f;      // UI units per em
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;            // break lines at the rectangle's width
  bool bestFit = false;        // shrink (or grow) between minSize and maxSize to fit the rectangle
  float minSize = 10.0f;       // UI units
  float maxSize = 40.0f;       // UI units
  bool richText = true;        // read the colour markup; off shows tags as typed
  float lineSpacing = 1.0f;    // factor on the font's line height
  bool bold = false;           // the whole text bold

  Text();
  explicit Text(std::string text, float fontSize = 32.0f, Color color = kInk);

  static constexpr Color kInk{0.2f, 0.2f, 0.22f, 1.0f};  // the default colour

  void SetText(const std::string& text) override;
  const std::string& GetText() const { return text_; }

  // The layout in the text's own space for its current rectangle and settings; null without a font.
  const TextLayout* Layout();
  // The width the text needs on one line at fontSize, and the height of its lines at the current
  // width; UI units (0 without a font).
  float PreferredWidth();
  float PreferredHeight();

 protected:
  void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) override;
  bool KeyMesh(MeshKey& key, float pixelsPerUnit) override;

 private:
  struct Key {
    std::string text;
    bool richText = true;
    const Font* font = nullptr;
    UiRect rect;
    TextLayout::Settings settings;
    friend bool operator==(const Key&, const Key&) = default;
  };
  const Font* ResolvedFont();
  TextLayout::Settings CurrentSettings() const;

  std::string text_;
  std::shared_ptr<Font> resolved_;
  std::shared_ptr<Font> keyedFont_;  // the font a kept mesh was keyed with: no other can take its address
  std::optional<Key> key_;
  TextLayout layout_;
  std::vector<TextRun> runs_;
  std::string runsText_;
  bool runsRich_ = true;
  bool runsValid_ = false;
};

}  // namespace romp
