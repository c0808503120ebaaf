/*
 * Turns a string into glyph quads in stages: the text becomes runs, the runs are laid out in the
 * rectangle, and the layout is written out as quads. Layout compares its inputs with those of its
 * last call and redoes a stage only when they differ, so the public fields can be changed freely
 * without marking anything dirty. Positions stay in UI units; pixelsPerUnit only affects which
 * glyph bitmap is asked for.
 */
#include "engine/ui/Text.h"

#include <typeinfo>

#include "engine/ui/Font.h"

namespace romp {

Text::Text() {
  color = kInk;
}

Text::Text(std::string text, float size, Color c) : fontSize(size), text_(std::move(text)) {
  color = c;
}

void Text::SetText(const std::string& text) {
  text_ = text;
}

// A font set on the text wins. Otherwise the default is asked for again on each call until there
// is one, and then kept.
const Font* Text::ResolvedFont() {
  if (font) return font.get();
  if (!resolved_) resolved_ = Font::Default();
  return resolved_.get();
}

TextLayout::Settings Text::CurrentSettings() const {
  TextLayout::Settings s;
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.wrap = wrap;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  s.lineSpacing = lineSpacing;
  s.bold = bold;
  return s;
}

const TextLayout* Text::Layout() {
  const Font* f = ResolvedFont();
  if (!f) return nullptr;
  // The runs are kept apart from the layout, so a new rectangle or size lays out again without
  // parsing again.
  if (!runsValid_ || runsText_ != text_ || runsRich_ != richText) {
    runs_ = richText ? TextMarkup::Parse(text_) : std::vector<TextRun>{TextRun{text_, {}, false, {}}};
    if (!richText && text_.empty()) runs_.clear();
    runsText_ = text_;
    runsRich_ = richText;
    runsValid_ = true;
  }
  // Compared in place: building a key would copy the text on every call.
  const UiRect rect = Rect().Rect();
  const TextLayout::Settings settings = CurrentSettings();
  if (!key_ || key_->text != text_ || key_->richText != richText || key_->font != f || !(key_->rect == rect) ||
      !(key_->settings == settings)) {
    layout_ = TextLayout::Build(*f, runs_, rect, settings);
    key_ = Key{text_, richText, f, rect, settings};
  }
  // Points at a member that a later call may rebuild, so callers should not hold on to it across
  // changes.
  return &layout_;
}

float Text::PreferredWidth() {
  const Font* f = ResolvedFont();
  if (!f) return 0.0f;
  // Called to bring runs_ up to date; its layout is not used here.
  Layout();
  TextLayout::Settings s = CurrentSettings();
  s.wrap = false;
  s.bestFit = false;
  // Laid out apart from layout_, so measuring leaves the kept layout alone; the width of a million
  // units keeps the real rectangle out of the result.
  return TextLayout::Build(*f, runs_, UiRect{Vec2(0.0f), Vec2(1e6f)}, s).ContentSize().x;
}

float Text::PreferredHeight() {
  const TextLayout* l = Layout();
  return l ? l->ContentSize().y : 0.0f;
}

bool Text::KeyMesh(MeshKey& key, float pixelsPerUnit) {
  if (typeid(*this) != typeid(Text)) return false;
  const Font* f = ResolvedFont();
  if (keyedFont_.get() != f) keyedFont_ = font ? font : resolved_;
  key.Add(static_cast<const void*>(f));
  // Keyed as well as the font, so the same font with another texture gives a new key.
  if (f) key.Add(f->Texture());
  key.Add(std::string_view(text_));
  key.Add(richText);
  key.Add(KeyRect());
  key.Add(fontSize);
  key.Add(alignment);
  key.Add(wrap);
  key.Add(bestFit);
  key.Add(minSize);
  key.Add(maxSize);
  key.Add(lineSpacing);
  key.Add(bold);
  key.Add(color);
  key.Add(pixelsPerUnit);
  return true;
}

void Text::PopulateMesh(UiMesh& mesh, float pixelsPerUnit) {
  const TextLayout* layout = Layout();
  if (!layout) return;
  const Font& f = *ResolvedFont();
  mesh.texture = f.Texture();
  const Color32 plain = Color32::FromColor(color);
  mesh.vertices.reserve(layout->Glyphs().size() * 6);
  for (const TextLayout::Glyph& g : layout->Glyphs()) {
    // The bitmap is chosen by size on screen: 32 units at 2 pixels per unit asks for 64. A glyph
    // without one is skipped.
    const Font::Glyph* bitmap = f.Find(g.codepoint, g.bold, g.size * pixelsPerUnit);
    if (!bitmap) continue;
    Color32 c = plain;
    if (g.color) {
      Color marked = *g.color;
      marked.a *= color.a;  // a fading text fades its coloured words too
      c = Color32::FromColor(marked);
    }
    // Offset and size are fractions of the font size, so a bitmap size of 0.5 at 32 units covers
    // 16, whichever bitmap was found.
    const Vec2 lo = g.pen + bitmap->offset * g.size;
    mesh.AddQuad(lo, lo + bitmap->size * g.size, bitmap->uvMin, bitmap->uvMax, c);
  }
}

}  // namespace romp
