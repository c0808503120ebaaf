#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace romp {

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units to em
};

namespace {

// Latin-1 (enough for English and Spanish, with ¡ ¿ ñ and the accents) and common punctuation.
std::vector<char32_t> WantedCharacters() {
  std::vector<char32_t> out;
  for (char32_t c = 0x20; c <= 0x7E; ++c) out.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}) {
    out.push_back(c);
  }
  return out;
}

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

int Font::BakeLevel(float emPixels) {
  // Drawing a bitmap a little smaller than baked stays sharp; drawing it larger blurs.
  for (size_t i = 0; i < kBakeSizes.size(); ++i) {
    if (float(kBakeSizes[i]) >= emPixels * 0.9f) return static_cast<int>(i);
  }
  return static_cast<int>(kBakeSizes.size() - 1);
}

std::shared_ptr<Font> Font::Default() {
  static bool tried = false;
  static std::shared_ptr<Font> font;
  if (!tried) {
    tried = true;
    const std::filesystem::path dir = Paths::AssetDir() / "fonts";
    std::string error;
    font = Load(dir / "Comfortaa-Regular.ttf", dir / "Comfortaa-Bold.ttf", &error);
    if (!font) Log::Error("ui: no text can be drawn: " + error);
  }
  return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                 std::string* error) {
  std::shared_ptr<Font> font(new Font());
  const std::filesystem::path paths[2] = {regular, bold};
  for (int f = 0; f < 2; ++f) {
    auto face = std::make_unique<Face>();
    if (!ReadFile(paths[f], face->data)) {
      if (error) *error = "cannot read the font " + paths[f].string();
      return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      if (error) *error = "not a TrueType font: " + paths[f].string();
      return nullptr;
    }
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    font->faces_[f] = std::move(face);
  }

  std::vector<int> codepoints;
  for (char32_t c : WantedCharacters()) {
    if (stbtt_FindGlyphIndex(&font->faces_[0]->info, int(c)) != 0 &&
        stbtt_FindGlyphIndex(&font->faces_[1]->info, int(c)) != 0) {
      font->slots_[c] = static_cast<int>(codepoints.size());
      codepoints.push_back(int(c));
    }
  }
  if (!font->slots_.count(U'?')) {
    if (error) *error = "the font has no '?': " + regular.string();
    return nullptr;
  }

  const Face& main = *font->faces_[0];
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&main.info, &ascent, &descent, &gap);
  font->ascent_ = float(ascent) * main.emScale;
  font->descent_ = -float(descent) * main.emScale;
  font->lineGap_ = float(gap) * main.emScale;
  for (int f = 0; f < 2; ++f) {
    const Face& face = *font->faces_[f];
    for (int c : codepoints) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&face.info, c, &advance, &bearing);
      font->advances_[f].push_back(float(advance) * face.emScale);
    }
  }

  const int n = static_cast<int>(codepoints.size());
  constexpr size_t kLevels = kBakeSizes.size();
  constexpr std::pair<int, int> kAtlasSizes[] = {{1024, 1024}, {2048, 1024}, {2048, 1280},
                                                 {2048, 1536}, {2048, 2048}, {4096, 4096}};
  for (const auto& [w, h] : kAtlasSizes) {
    std::vector<unsigned char> alpha(size_t(w) * size_t(h), 0);
    std::vector<stbtt_packedchar> packed[2][kLevels];
    stbtt_pack_context pc{};
    // Two pixels between glyphs keep neighbours out of the filtering when text is drawn smaller.
    if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 2, nullptr)) continue;
    bool ok = true;
    for (int f = 0; f < 2 && ok; ++f) {
      stbtt_pack_range ranges[kLevels]{};
      for (size_t l = 0; l < kLevels; ++l) {
        packed[f][l].resize(size_t(n));
        ranges[l].font_size = STBTT_POINT_SIZE(float(kBakeSizes[l]));
        ranges[l].array_of_unicode_codepoints = codepoints.data();
        ranges[l].num_chars = n;
        ranges[l].chardata_for_range = packed[f][l].data();
      }
      ok = stbtt_PackFontRanges(&pc, font->faces_[f]->data.data(), 0, ranges, int(kLevels)) != 0;
    }
    stbtt_PackEnd(&pc);
    if (!ok) continue;

    for (int f = 0; f < 2; ++f) {
      for (size_t l = 0; l < kLevels; ++l) {
        const float em = float(kBakeSizes[l]);
        auto& out = font->glyphs_[f][l];
        out.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
          const stbtt_packedchar& p = packed[f][l][size_t(i)];
          Glyph& g = out[size_t(i)];
          if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;  // a blank
          g.offset = Vec2(p.xoff, p.yoff) / em;
          g.size = Vec2(float(p.x1 - p.x0), float(p.y1 - p.y0)) / em;
          g.uvMin = Vec2(float(p.x0) / float(w), float(p.y0) / float(h));
          g.uvMax = Vec2(float(p.x1) / float(w), float(p.y1) / float(h));
        }
      }
    }
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    font->atlas_ = PixelTexture(w, h, std::move(rgba));
    return font;
  }
  if (error) *error = "the glyphs do not fit in a 4096 x 4096 atlas";
  return nullptr;
}

char32_t Font::Resolve(char32_t codepoint) const {
  return slots_.count(codepoint) ? codepoint : U'?';
}

bool Font::HasGlyph(char32_t codepoint) const {
  return slots_.count(codepoint) > 0;
}

float Font::Advance(char32_t codepoint, bool bold) const {
  if (codepoint == U'\t') return 4.0f * Advance(U' ', bold);
  return advances_[bold ? 1 : 0][size_t(slots_.at(Resolve(codepoint)))];
}

float Font::Kerning(char32_t left, char32_t right, bool bold) const {
  const Face& face = *faces_[bold ? 1 : 0];
  return float(stbtt_GetCodepointKernAdvance(&face.info, int(Resolve(left)), int(Resolve(right)))) *
         face.emScale;
}

const Font::Glyph* Font::Find(char32_t codepoint, bool bold, float emPixels) const {
  if (codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n' || codepoint == 0xA0) return nullptr;
  const Glyph& g = glyphs_[bold ? 1 : 0][size_t(BakeLevel(emPixels))][size_t(slots_.at(Resolve(codepoint)))];
  return g.size.x > 0.0f ? &g : nullptr;
}

}  // namespace romp
