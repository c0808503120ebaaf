/*
 * Turns two TrueType files, or the bitmap glyphs built into the program, into one atlas texture
 * with tables of glyph boxes and pen advances for both weights. Load and LoadShipped pass each
 * file through ReadFace, which checks the bytes before stb_truetype reads them, and then hand the
 * pair to Bake; BuiltIn fills the same tables without a face. The number slots_ gives a character
 * indexes glyphs_ and advances_ alike, so they must be filled in the same character order. Lookups
 * replace unknown characters with '?', which therefore needs a slot of its own.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Paths.h"
#include "engine/ui/BuiltinGlyphs.h"

namespace romp {

// info keeps a raw pointer into data, so data must not be resized or freed while info is in use.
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
  // The range skipped between the two loops, 0x7F to 0x9F, holds control codes, which have nothing
  // to draw.
  for (char32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}) {
    out.push_back(c);
  }
  return out;
}

// TrueType numbers are stored big-endian. There is no bounds check here: the caller must already
// know that at + 3 lies inside the data.
uint32_t Be32(const std::vector<unsigned char>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}
uint16_t Be16(const std::vector<unsigned char>& d, size_t at) {
  return uint16_t(d[at] << 8 | d[at + 1]);
}

// What stb_truetype assumes of a font without checking, checked: it reads wherever the file's own
// offsets point, so a damaged file would make it read outside the data. Empty when sound.
std::string CheckTrueType(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return "too short to be a font";
  const uint32_t version = Be32(d, 0);
  if (version != 0x00010000 && version != 0x74727565 /* true */) return "not a TrueType font";
  const size_t tables = Be16(d, 4);
  // The header takes 12 bytes and each directory entry 16, so a font with 10 tables needs 12 + 160
  // = 172 bytes before any entry may be read.
  if (12 + tables * 16 > d.size()) return "its table directory is cut short";
  struct Table {
    size_t offset = 0, length = 0;
  };
  std::map<std::string, Table> found;
  for (size_t i = 0; i < tables; ++i) {
    const size_t entry = 12 + i * 16;
    const std::string tag(reinterpret_cast<const char*>(&d[entry]), 4);
    const uint32_t checksum = Be32(d, entry + 4);
    const size_t offset = Be32(d, entry + 8), length = Be32(d, entry + 12);
    // Compares the length with the room left instead of adding offset and length, which could wrap
    // where size_t has 32 bits. In a file of 1000 bytes, offset 900 with length 200 fails because
    // 200 > 100.
    if (offset > d.size() || length > d.size() - offset) return "table " + tag + " lies outside the file";
    // Every table carries a checksum of its words; a damaged or cut file fails it.
    uint32_t sum = 0;
    // The sum runs over 4-byte words and wraps at 32 bits. Bytes past the table's end count as
    // zero, so a table of 6 bytes gives two words, the second padded with two zero bytes.
    for (size_t at = offset; at < offset + length; at += 4) {
      uint32_t word = 0;
      for (size_t b = 0; b < 4; ++b) word = word << 8 | (at + b < offset + length ? d[at + b] : 0u);
      // The head table's own checksum leaves out its whole-file adjustment.
      if (tag == "head" && at == offset + 8) word = 0;
      sum += word;
    }
    if (sum != checksum) return "table " + tag + " is damaged (checksum)";
    found[tag] = Table{offset, length};
  }
  // Must come before the lookups below: found[...] on a missing tag would quietly create an empty
  // table at offset 0.
  for (const char* needed : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
    if (!found.count(needed)) return std::string("it has no ") + needed + " table";
  }
  const Table head = found["head"], hhea = found["hhea"], maxp = found["maxp"];
  // These lengths cover the header fields read below, at head + 50, hhea + 34 and maxp + 4, so
  // those reads need no check of their own.
  if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "its header tables are cut short";
  const size_t glyphs = Be16(d, maxp.offset + 4);
  const bool longOffsets = Be16(d, head.offset + 50) != 0;
  const Table loca = found["loca"], glyf = found["glyf"];
  const size_t entrySize = longOffsets ? 4 : 2;
  // The index has one entry more than there are glyphs, because a glyph ends where the next one
  // starts. With 100 glyphs and short offsets it takes 101 * 2 = 202 bytes.
  if (loca.length < (glyphs + 1) * entrySize) return "its glyph index is cut short";
  size_t previous = 0;
  for (size_t g = 0; g <= glyphs; ++g) {
    const size_t at = loca.offset + g * entrySize;
    // Short offsets are stored halved: a stored 150 means byte 300 of the glyf table.
    const size_t start = longOffsets ? Be32(d, at) : size_t(Be16(d, at)) * 2;
    // Starts may repeat, which marks a glyph without an outline, but may not go back, as that
    // would give a glyph a negative length.
    if (start < previous || start > glyf.length) return "its glyph index points outside the glyphs";
    previous = start;
  }
  if (found["hmtx"].length < size_t(Be16(d, hhea.offset + 34)) * 4) return "its glyph metrics are cut short";
  const Table cmap = found["cmap"];
  if (cmap.length < 4) return "its character map is cut short";
  const size_t maps = Be16(d, cmap.offset + 2);
  if (4 + maps * 8 > cmap.length) return "its character map is cut short";
  for (size_t m = 0; m < maps; ++m) {
    // Each 8-byte record holds two 16-bit ids and then the subtable's offset, counted from the
    // start of cmap; hence the second + 4.
    const size_t sub = Be32(d, cmap.offset + 4 + m * 8 + 4);
    if (sub + 4 > cmap.length) return "its character map points outside it";
  }
  return {};
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

int Font::BakeLevel(float emPixels) {
  // Drawing a bitmap a little smaller than baked stays sharp; drawing it larger blurs.
  for (size_t i = 0; i < kBakeSizes.size(); ++i) {
    // Takes the first size of at least 90% of the request. 26 pixels need 23.4 and get the 24
    // bake; 27 need 24.3 and get 48. Requests too large for every size fall through to the last
    // one.
    if (float(kBakeSizes[i]) >= emPixels * 0.9f) return static_cast<int>(i);
  }
  return static_cast<int>(kBakeSizes.size() - 1);
}

std::shared_ptr<Font> Font::Default() {
  // Loaded once, on the first call, and shared by all callers; whatever LoadShipped fell back to
  // then stays for the rest of the run.
  static const std::shared_ptr<Font> font = LoadShipped(Paths::AssetDir() / "fonts");
  return font;
}

std::shared_ptr<Font> Font::LoadShipped(const std::filesystem::path& dir) {
  const std::filesystem::path paths[2] = {dir / kRegularFile, dir / kBoldFile};
  std::shared_ptr<const Face> faces[2];
  std::string errors[2];
  for (int f = 0; f < 2; ++f) {
    Result<std::unique_ptr<Face>> face = ReadFace(paths[f]);
    if (face)
      faces[f] = std::move(face).Value();
    else
      errors[f] = face.Error();
  }
  if (faces[0] && faces[1]) {
    Result<std::shared_ptr<Font>> font = Bake(faces[0], faces[1]);
    if (font) return std::move(font).Value();
    Log::Error("ui: cannot use the fonts " + paths[0].string() + " and " + paths[1].string() + " (" +
               font.Error() + "); texts are drawn in the built-in font");
    return BuiltIn();
  }
  for (int f = 0; f < 2; ++f) {
    const int other = 1 - f;
    // Goes on only for the file that failed while the other was read, so at most one pass of this
    // loop bakes. The good face is passed twice and serves both weights.
    if (faces[f] || !faces[other]) continue;
    Result<std::shared_ptr<Font>> font = Bake(faces[other], faces[other]);
    if (font) {
      Log::Error("ui: cannot use the font " + errors[f] + "; " + paths[other].filename().string() +
                 " draws both weights");
      return std::move(font).Value();
    }
    // This file was read, so its error was still empty; filling it lets the message below give a
    // reason for both files.
    errors[other] = paths[other].string() + ": " + font.Error();
  }
  Log::Error("ui: neither shipped font can be used (" + errors[0] + "; " + errors[1] +
             "); texts are drawn in the built-in font");
  return BuiltIn();
}

Result<std::unique_ptr<Font::Face>> Font::ReadFace(const std::filesystem::path& path) {
  Result<std::string> file = ReadDataFile(path);
  if (!file) return Fail(file.Error());
  auto face = std::make_unique<Face>();
  face->data.assign(file->begin(), file->end());
  if (std::string problem = CheckTrueType(face->data); !problem.empty()) {
    return Fail(path.string() + ": " + problem);
  }
  if (!stbtt_InitFont(&face->info, face->data.data(), 0))
    return Fail(path.string() + ": not a TrueType font");
  // The scale that makes one em one pixel, so scaled metrics come out in em units. At 1000 units
  // per em it is 0.001, and an advance of 600 becomes 0.6.
  face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  return face;
}

// Unlike LoadShipped this substitutes nothing: the first file that fails ends the call, and the
// regular one is read first.
Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& regular,
                                         const std::filesystem::path& bold) {
  std::shared_ptr<const Face> faces[2];
  const std::filesystem::path paths[2] = {regular, bold};
  for (int f = 0; f < 2; ++f) {
    Result<std::unique_ptr<Face>> face = ReadFace(paths[f]);
    if (!face) return Fail(face.Error());
    faces[f] = std::move(face).Value();
  }
  Result<std::shared_ptr<Font>> font = Bake(faces[0], faces[1]);
  if (!font) return Fail(regular.string() + ": " + font.Error());
  return font;
}

// Both faces must be non-null and come from ReadFace; they may be the same one. The font shares
// their ownership because Kerning still reads them after the bake.
Result<std::shared_ptr<Font>> Font::Bake(std::shared_ptr<const Face> regular,
                                         std::shared_ptr<const Face> bold) {
  std::shared_ptr<Font> font(new Font());
  font->faces_[0] = std::move(regular);
  font->faces_[1] = std::move(bold);

  std::vector<int> codepoints;
  for (char32_t c : WantedCharacters()) {
    // Glyph index 0 means the font lacks the character. Only characters present in both weights
    // get a slot, so that one slot number is valid for either weight.
    if (stbtt_FindGlyphIndex(&font->faces_[0]->info, int(c)) != 0 &&
        stbtt_FindGlyphIndex(&font->faces_[1]->info, int(c)) != 0) {
      font->slots_[c] = static_cast<int>(codepoints.size());
      codepoints.push_back(int(c));
    }
  }
  // Resolve sends every unknown character to '?', and the slots_.at calls after it would throw if
  // that had no slot.
  if (!font->slots_.count(U'?')) {
    return Fail("the font has no '?'");
  }

  // Line metrics come from the regular face alone, so switching to bold does not move the lines.
  // stb_truetype gives the descent as negative below the baseline, so it is negated to match
  // Descent.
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
  // Tries the atlases from the smallest up. Each attempt starts with an empty bitmap and a new
  // packing context, so nothing from a failed attempt reaches the next.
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
        // STBTT_POINT_SIZE makes the number mean pixels per em rather than the height from ascent
        // to descent, which agrees with emScale and the division by em below.
        ranges[l].font_size = STBTT_POINT_SIZE(float(kBakeSizes[l]));
        ranges[l].array_of_unicode_codepoints = codepoints.data();
        ranges[l].num_chars = n;
        ranges[l].chardata_for_range = packed[f][l].data();
      }
      // Zero means that some glyph did not fit; the loop then stops and the next larger atlas is
      // tried.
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
          // Dividing by the baked size makes boxes comparable between levels: 24 pixels wide in
          // the 48 bake is 0.5 em.
          g.offset = Vec2(p.xoff, p.yoff) / em;
          g.size = Vec2(float(p.x1 - p.x0), float(p.y1 - p.y0)) / em;
          g.uvMin = Vec2(float(p.x0) / float(w), float(p.y0) / float(h));
          g.uvMax = Vec2(float(p.x1) / float(w), float(p.y1) / float(h));
        }
      }
    }
    // The colour is white throughout and coverage goes into alpha alone, so filtering between
    // texels fades a glyph's edge without darkening it.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    font->atlas_ = PixelTexture(w, h, std::move(rgba));
    return font;
  }
  return Fail("the glyphs do not fit in a 4096 x 4096 atlas");
}

// Made once and shared. faces_ stays null, which is how IsBuiltIn recognises this font.
std::shared_ptr<Font> Font::BuiltIn() {
  static const std::shared_ptr<Font> font = [] {
    // Each pixel of a glyph is a square of kScale atlas pixels, so that large texts stay crisp enough.
    constexpr int kScale = 6, kPad = 2;
    constexpr int kCellWidth = (BuiltinGlyph::kWidth + 1) * kScale + kPad;  // one extra column for bold
    constexpr int kCellHeight = BuiltinGlyph::kRows * kScale + kPad;
    constexpr float kEm = 10.0f;  // glyph pixels per em
    std::shared_ptr<Font> f(new Font());
    f->ascent_ = float(BuiltinGlyph::kBaselineRow) / kEm;
    f->descent_ = float(BuiltinGlyph::kRows - BuiltinGlyph::kBaselineRow) / kEm;
    f->lineGap_ = 1.0f / kEm;

    std::vector<std::pair<char32_t, BuiltinGlyph>> glyphs;
    for (char32_t c : WantedCharacters()) {
      if (std::optional<BuiltinGlyph> g = FindBuiltinGlyph(c)) glyphs.emplace_back(c, *g);
    }
    constexpr int kWidth = 2048;
    constexpr int kColumns = kWidth / kCellWidth;
    // Two cells per character, regular and bold. The rows needed are rounded up (21 cells in 10
    // columns take 3 rows), and the height doubles from 64 until they fit.
    const int cells = int(glyphs.size()) * 2;
    int height = 64;
    while (height < ((cells + kColumns - 1) / kColumns) * kCellHeight) height *= 2;
    std::vector<uint8_t> rgba(size_t(kWidth) * size_t(height) * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;

    for (int b = 0; b < 2; ++b) {
      for (size_t l = 0; l < kBakeSizes.size(); ++l) f->glyphs_[b][l].resize(glyphs.size());
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const auto& [c, glyph] = glyphs[i];
      f->slots_[c] = int(i);
      for (int b = 0; b < 2; ++b) {
        // The two weights of a character sit side by side: glyph 5 has cells 10 and 11.
        const int cell = int(i) * 2 + b;
        const int x0 = (cell % kColumns) * kCellWidth + kPad / 2,
                  y0 = (cell / kColumns) * kCellHeight + kPad / 2;
        const int columns = BuiltinGlyph::kWidth + b;
        bool any = false;
        for (int r = 0; r < BuiltinGlyph::kRows; ++r) {
          // Bold: each row also drawn one pixel to the right.
          const unsigned row =
              b ? (unsigned(glyph.rows[size_t(r)]) << 1 | glyph.rows[size_t(r)]) : glyph.rows[size_t(r)];
          for (int x = 0; x < columns; ++x) {
            // The leftmost pixel is the highest of the row's bits. In bold, a row 101 becomes 1010
            // | 0101 = 1111, which is why it has one more column.
            if (!(row >> (columns - 1 - x) & 1u)) continue;
            any = true;
            for (int py = 0; py < kScale; ++py) {
              for (int px = 0; px < kScale; ++px) {
                rgba[(size_t(y0 + r * kScale + py) * kWidth + size_t(x0 + x * kScale + px)) * 4 + 3] = 255;
              }
            }
          }
        }
        Glyph g;
        if (any) {
          // Half a glyph pixel of space on the left; the advance below is one glyph pixel more
          // than the box, which leaves the other half on the right.
          g.offset = Vec2(0.5f / kEm, -f->ascent_);
          g.size = Vec2(float(columns) / kEm, float(BuiltinGlyph::kRows) / kEm);
          g.uvMin = Vec2(float(x0) / kWidth, float(y0) / float(height));
          g.uvMax = Vec2(float(x0 + columns * kScale) / kWidth,
                         float(y0 + BuiltinGlyph::kRows * kScale) / float(height));
        }
        // Every bake level gets the same bitmap, so Find can index by level here as it does for a
        // baked font.
        for (size_t l = 0; l < kBakeSizes.size(); ++l) f->glyphs_[b][l][i] = g;
        f->advances_[b].push_back(float(BuiltinGlyph::kWidth + 1 + b) / kEm);
      }
    }
    f->atlas_ = PixelTexture(kWidth, height, std::move(rgba));
    return f;
  }();
  return font;
}

char32_t Font::Resolve(char32_t codepoint) const {
  return slots_.count(codepoint) ? codepoint : U'?';
}

bool Font::HasGlyph(char32_t codepoint) const {
  return slots_.count(codepoint) > 0;
}

float Font::Advance(char32_t codepoint, bool bold) const {
  // A tab has no slot, so it is measured as four spaces. A newline has none either and would
  // measure as '?'.
  if (codepoint == U'\t') return 4.0f * Advance(U' ', bold);
  return advances_[bold ? 1 : 0][size_t(slots_.at(Resolve(codepoint)))];
}

float Font::Kerning(char32_t left, char32_t right, bool bold) const {
  // Has to return before the face is dereferenced, as the built-in font has none.
  if (IsBuiltIn()) return 0.0f;
  const Face& face = *faces_[bold ? 1 : 0];
  return float(stbtt_GetCodepointKernAdvance(&face.info, int(Resolve(left)), int(Resolve(right)))) *
         face.emScale;
}

const Font::Glyph* Font::Find(char32_t codepoint, bool bold, float emPixels) const {
  // Tab and newline must be caught here, since Resolve would turn them into a visible '?'.
  if (codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n' || codepoint == 0xA0) return nullptr;
  const Glyph& g = glyphs_[bold ? 1 : 0][size_t(BakeLevel(emPixels))][size_t(slots_.at(Resolve(codepoint)))];
  // Points into the font's own table, so it is valid only while the font lives. A zero width marks
  // a glyph that the bake left blank.
  return g.size.x > 0.0f ? &g : nullptr;
}

}  // namespace romp
