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

  // The game's rounded font (Comfortaa, in the game data's fonts folder), loaded on first use; null
  // (with one logged error) when its files cannot be read.
  static std::shared_ptr<Font> Default();
  // Reads two TrueType files and bakes them; null with a message in error when either fails.
  static std::shared_ptr<Font> Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                    std::string* error = nullptr);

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

  std::unique_ptr<Face> faces_[2];  // regular, bold
  std::unordered_map<char32_t, int> slots_;  // character to its index in each face's tables
  // Per face and bake level, one glyph per slot (size zero for blanks).
  std::vector<Glyph> glyphs_[2][kBakeSizes.size()];
  std::vector<float> advances_[2];
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
  PixelTexture atlas_;
};

}  // namespace romp
