/*
 * Draws a two-column table of frame timings over a dark panel. Install() ties one shared overlay
 * to the loop: an input hook flips it on F3 and a draw hook passes it the loop's current
 * statistics. Draw() first measures the rows, then submits the panel, then the text, so the
 * letters land on top.
 */
#include "engine/ui/StatsOverlay.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Renderer2D.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace romp {
namespace {

// Pen x after the text, pixels.
float TextWidth(const Font& font, const std::string& text, float em) {
  float x = 0.0f;
  for (char c : text) x += font.Advance(static_cast<unsigned char>(c), false) * em;
  return x;
}

// The pen is on the baseline, and glyph offsets and sizes are in ems. A character without a glyph,
// such as a space, draws nothing but still moves the pen.
void DrawText(const Font& font, const std::string& text, Vec2 pen, float em, const Vec4& color) {
  Renderer2D& r = Renderer2D::Get();
  for (char ch : text) {
    // Going through unsigned char keeps bytes above 127 from turning negative and becoming huge
    // code points; each byte counts as one character.
    const char32_t c = static_cast<unsigned char>(ch);
    if (const Font::Glyph* g = font.Find(c, false, em)) {
      const Vec2 min = pen + g->offset * em;
      r.SubmitQuad(font.Texture(), min, min + g->size * em, g->uvMin, g->uvMax, color);
    }
    pen.x += font.Advance(c, false) * em;
  }
}

}  // namespace

std::shared_ptr<StatsOverlay> StatsOverlay::Install(FrameLoop& loop, bool alwaysShown) {
  auto overlay = std::make_shared<StatsOverlay>();
  overlay->alwaysShown_ = alwaysShown;
  loop.AddInputHook([overlay] {
    if (Input::Get().GetKeyDown(Key::F3)) overlay->Toggle();
  });
  // The loop is held by reference, so it must outlive this hook.
  loop.AddDrawHook([overlay, &loop] { overlay->Draw(loop.Stats()); });
  return overlay;
}

void StatsOverlay::Draw(const FrameStats& stats) const {
  if (!Shown()) return;
  const std::shared_ptr<Font> font = Font::Default();
  if (!font) return;
  const auto rows = stats.RecentRows();
  // Readable on a small window, not huge on a large one.
  const float em = std::clamp(Canvas::ScreenSize().y / 40.0f, 12.0f, 28.0f);
  const float line = font->LineHeight() * em;
  const float margin = em * 0.5f, gap = em;
  float labels = 0.0f, values = 0.0f;
  // Both columns take their widest entry, which must be known before the panel can be sized.
  for (const auto& [label, value] : rows) {
    labels = std::max(labels, TextWidth(*font, label, em));
    values = std::max(values, TextWidth(*font, value, em));
  }
  const Vec2 origin(margin, margin);
  const Vec2 size(labels + gap + values + 2.0f * margin,
                  line * static_cast<float>(rows.size()) + 2.0f * margin);
  Renderer2D::Get().SubmitQuad({}, origin, origin + size, Vec2(0.0f), Vec2(1.0f),
                               Vec4(0.05f, 0.05f, 0.1f, 0.7f));
  // Rows are placed by baseline, so the first one starts an ascent below the inner margin.
  float y = origin.y + margin + font->Ascent() * em;
  for (const auto& [label, value] : rows) {
    DrawText(*font, label, Vec2(origin.x + margin, y), em, Vec4(0.75f, 0.85f, 1.0f, 1.0f));
    // Values right-aligned, so the digits line up.
    const float right = origin.x + margin + labels + gap + values;
    DrawText(*font, value, Vec2(right - TextWidth(*font, value, em), y), em, Vec4(1.0f));
    y += line;
  }
}

}  // namespace romp
