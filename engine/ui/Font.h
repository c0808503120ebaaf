#pragma once
// A typeface in two weights (regular and bold) baked into one texture at start: Latin-1 and the
// usual typographic punctuation, each glyph at a few pixel sizes so that small and large text both
// draw sharp. Metrics are in em units (multiply by the font size in UI units).
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Types.h"
#include "engine/render/RenderHandles.h"
#include "engine/ui/PixelTexture.h"

namespace romp {

class Font {
 public:
  // Pixels per em of the baked sizes, smallest first.
  static constexpr std::array<int, 3> kBakeSizes{24, 48, 96};

  struct Glyph {
    Vec2 offset{0.0f};  // the bitmap's top-left from the pen on the baseline, em units, y down
    Vec2 size{0.0f};    // the bitmap's size, em units
    Vec2 uvMin{0.0f};   // the bitmap in the atlas, texture coordinates
    Vec2 uvMax{0.0f};
  };

  ~Font();

  // The game's rounded font (Comfortaa, in the game data's fonts folder), loaded on first use by
  // LoadShipped; never null.
  static std::shared_ptr<Font> Default();
  // The shipped pair from dir. A file that cannot be read or is damaged is said in one line naming it,
  // and the other shipped file draws both weights; when neither can be used, the built-in font.
  static std::shared_ptr<Font> LoadShipped(const std::filesystem::path& dir);
  // Reads two TrueType files and bakes them; the error names the file when either cannot be read, is
  // damaged or cannot be baked.
  static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& regular,
                                            const std::filesystem::path& bold);
  // The small pixel font built into the program: printable ASCII, the Latin-1 letters with accents and
  // Spanish punctuation; bold is drawn a pixel wider.
  static std::shared_ptr<Font> BuiltIn();
  // The file names of the shipped pair.
  static constexpr const char* kRegularFile = "Comfortaa-Regular.ttf";
  static constexpr const char* kBoldFile = "Comfortaa-Bold.ttf";

  // True for the built-in font.
  bool IsBuiltIn() const { return faces_[0] == nullptr; }

  float Ascent() const { return ascent_; }    // em units above the baseline
  float Descent() const { return descent_; }  // em units below the baseline (positive)
  // Baseline to baseline of single-spaced lines, em units.
  float LineHeight() const { return ascent_ + descent_ + lineGap_; }

  // Whether the font draws the character itself (others are drawn as '?').
  bool HasGlyph(char32_t codepoint) const;
  // How far the pen moves after the character, em units.
  float Advance(char32_t codepoint, bool bold) const;
  // The extra pen movement between a pair of characters, em units (usually 0 or negative).
  float Kerning(char32_t left, char32_t right, bool bold) const;
  // The glyph's bitmap at the baked size that suits emPixels screen pixels per em; null for blanks.
  const Glyph* Find(char32_t codepoint, bool bold, float emPixels) const;
  // The index into kBakeSizes used for emPixels.
  static int BakeLevel(float emPixels);

  const PixelTexture& Atlas() const { return atlas_; }
  TextureHandle Texture() const { return atlas_.Handle(); }

 private:
  struct Face;
  Font();
  char32_t Resolve(char32_t codepoint) const;
  // Reads and checks one TrueType file; the error is "<path>: <reason>".
  static Result<std::unique_ptr<Face>> ReadFace(const std::filesystem::path& path);
  static Result<std::shared_ptr<Font>> Bake(std::shared_ptr<const Face> regular,
                                            std::shared_ptr<const Face> bold);

  std::shared_ptr<const Face>
      faces_[2];  // regular, bold (the same face for both when one stands in); null: built in
  std::unordered_map<char32_t, int> slots_;  // character to its index in each face's tables
  // Per face and bake level, one glyph per slot (size zero for blanks).
  std::vector<Glyph> glyphs_[2][kBakeSizes.size()];
  std::vector<float> advances_[2];
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
  PixelTexture atlas_;
};

}  // namespace romp
