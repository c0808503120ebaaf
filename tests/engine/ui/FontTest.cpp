// Loading the shipped fonts when their files are missing or damaged, and the built-in font.
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Utf8.h"
#include "support/FileText.h"
#include "support/OtherUser.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::Count;
using test::ReadBytes;
using test::WriteBytes;

// The asset folder holds the originals. The tests below copy from it into a temporary folder and
// spoil only the copies, so no Damage may ever be run on a path under this folder.
fs::path ShippedDir() {
  return Paths::AssetDir() / "fonts";
}

// Ways to spoil one font file.
using Damage = std::function<void(const fs::path&)>;
// Each Damage is given the path of a copy that is already in place and changes what a later open
// of that same path finds.
const Damage kIntact = [](const fs::path&) {};
const Damage kMissing = [](const fs::path& p) { fs::remove(p); };
// The file has to go first, because a folder can't be created where a file stands. Creating the
// child creates the folder too, so the path exists but is a folder that isn't empty.
const Damage kFolder = [](const fs::path& p) {
  fs::remove(p);
  fs::create_directories(p / "inside");
};
// The first half stays as it was, so the start still looks like a font and the damage is met only
// further in.
const Damage kCutInHalf = [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); };
// Inverts 64 bytes from the middle on, so each of them surely differs while the size and the start
// of the file stay the same. The file must be at least 128 bytes long, or the loop would run past
// its end.
const Damage kBytesFlipped = [](const fs::path& p) {
  std::string bytes = ReadBytes(p);
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = char(~bytes[i]);
  WriteBytes(p, bytes);
};
const Damage kNotAFont = [](const fs::path& p) { WriteBytes(p, std::string(5000, 'x')); };
// Every read of this file fails with an I/O error.
const Damage kReadError = [](const fs::path& p) {
  // The copy is removed first because a symlink can't be made over an existing file. The link
  // leads to the process's own memory on Linux: it opens, but reading at offset zero fails since
  // nothing is mapped there.
  fs::remove(p);
  fs::create_symlink("/proc/self/mem", p);
};

// Which faces should end up drawing. The test works out from this value alone how many log lines
// to expect, which paths they name and which advances count.
enum class Drawn { BothShipped, RegularOnly, BoldOnly, BuiltIn };

// Each case copies both fonts, spoils the copies, loads them with stderr captured and then
// compares the log and the width of W with what the case's Drawn value implies.
TEST(Font, AShippedFontThatCannotBeUsedIsSaidInOneLineAndTheOtherOrTheBuiltInOneDraws) {
  const struct {
    const char* name;
    Damage regular, bold;
    Drawn drawn;
  } cases[] = {
      {"both intact", kIntact, kIntact, Drawn::BothShipped},
      {"regular missing", kMissing, kIntact, Drawn::BoldOnly},
      {"regular a folder", kFolder, kIntact, Drawn::BoldOnly},
      {"regular cut in half", kCutInHalf, kIntact, Drawn::BoldOnly},
      {"regular read error", kReadError, kIntact, Drawn::BoldOnly},
      {"bold bytes flipped", kIntact, kBytesFlipped, Drawn::RegularOnly},
      {"bold not a font", kIntact, kNotAFont, Drawn::RegularOnly},
      {"both missing", kMissing, kMissing, Drawn::BuiltIn},
      {"regular cut, bold a folder", kCutInHalf, kFolder, Drawn::BuiltIn},
  };
  // The same file is given for both weights, so each reference font holds one face only and its
  // advances can be matched against the loaded font.
  const auto shippedRegular =
      Font::Load(ShippedDir() / Font::kRegularFile, ShippedDir() / Font::kRegularFile);
  const auto shippedBold = Font::Load(ShippedDir() / Font::kBoldFile, ShippedDir() / Font::kBoldFile);
  // The results are checked before the pointers inside them, since a failed result has no pointer
  // to look at.
  ASSERT_TRUE(shippedRegular && shippedBold);
  ASSERT_TRUE(*shippedRegular && *shippedBold);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path regular = dir / Font::kRegularFile, bold = dir / Font::kBoldFile;
    fs::copy_file(ShippedDir() / Font::kRegularFile, regular);
    fs::copy_file(ShippedDir() / Font::kBoldFile, bold);
    c.regular(regular);
    c.bold(bold);

    // The capture spans the load alone, so the line count below sees nothing but what LoadShipped
    // wrote.
    testing::internal::CaptureStderr();
    const std::shared_ptr<Font> font = Font::LoadShipped(dir.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->IsBuiltIn(), c.drawn == Drawn::BuiltIn);
    // One line even when both files are bad: "both missing" expects a single line break, and the
    // next checks want both paths in that line.
    EXPECT_EQ(Count(log, "\n"), c.drawn == Drawn::BothShipped ? 0u : 1u) << log;
    // BuiltIn means that neither file was usable, so it sets both flags. BoldOnly sets only
    // regularBad.
    const bool regularBad = c.drawn == Drawn::BoldOnly || c.drawn == Drawn::BuiltIn;
    const bool boldBad = c.drawn == Drawn::RegularOnly || c.drawn == Drawn::BuiltIn;
    // An equality, so it works both ways: a bad file must be named and a good one must not be.
    EXPECT_EQ(log.find(regular.string()) != std::string::npos, regularBad) << log;
    EXPECT_EQ(log.find(bold.string()) != std::string::npos, boldBad) << log;
    // Which file draws is seen in the advances: the two weights differ in width.
    const float w = font->Advance(U'W', false), wBold = font->Advance(U'W', true);
    switch (c.drawn) {
      case Drawn::BothShipped:
        EXPECT_FLOAT_EQ(w, (*shippedRegular)->Advance(U'W', false));
        EXPECT_FLOAT_EQ(wBold, (*shippedBold)->Advance(U'W', true));
        break;
      // With one usable file both weights draw from it, so the bold advance must equal the regular
      // face's and no widening may be added.
      case Drawn::RegularOnly:
        EXPECT_FLOAT_EQ(wBold, (*shippedRegular)->Advance(U'W', false));
        EXPECT_FLOAT_EQ(w, wBold);
        break;
      case Drawn::BoldOnly:
        EXPECT_FLOAT_EQ(w, (*shippedBold)->Advance(U'W', true));
        EXPECT_FLOAT_EQ(w, wBold);
        break;
      case Drawn::BuiltIn:
        break;
    }
  }
}

// Unlike LoadShipped, Load puts nothing in place of a bad file: one unusable file of the pair
// fails the whole result.
TEST(Font, LoadingAPairNamesTheFileThatCannotBeUsed) {
  const struct {
    const char* name;
    Damage regular, bold;
    bool regularNamed;  // otherwise the bold file is
    const char* reason;
  } cases[] = {
      {"regular missing", kMissing, kIntact, true, "No such file or directory"},
      {"regular a folder", kFolder, kIntact, true, "is a folder, not a file"},
      {"bold not a font", kIntact, kNotAFont, false, ""},
      {"bold cut in half", kIntact, kCutInHalf, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path regular = dir / Font::kRegularFile, bold = dir / Font::kBoldFile;
    fs::copy_file(ShippedDir() / Font::kRegularFile, regular);
    fs::copy_file(ShippedDir() / Font::kBoldFile, bold);
    c.regular(regular);
    c.bold(bold);
    const Result<std::shared_ptr<Font>> font = Font::Load(regular, bold);
    ASSERT_FALSE(font.Ok());
    const fs::path& named = c.regularNamed ? regular : bold;
    // A reverse search from position 0 can match only at the very start, so the message has to
    // open with the path and a colon.
    EXPECT_EQ(font.Error().rfind(named.string() + ": ", 0), 0u) << font.Error();
    EXPECT_NE(font.Error().find(c.reason), std::string::npos) << font.Error();
    EXPECT_EQ(font.Error().find('\n'), std::string::npos) << font.Error();
  }
}

TEST(Font, AnUnreadableFontFileIsSaidInOneLine) {
  TempDir dir;
  const fs::path regular = dir / Font::kRegularFile;
  fs::copy_file(ShippedDir() / Font::kRegularFile, regular);
  fs::copy_file(ShippedDir() / Font::kBoldFile, dir / Font::kBoldFile);
  test::Forbid(regular);
  // The load runs in a child whose outcome comes back as an exit code and its stderr, so the
  // checks are folded into one value: 0 when a shipped font was loaded and W is equally wide in
  // both weights, as when one file serves both.
  const test::ChildOutcome child = test::RunAsForbiddenUser([&] {
    const auto font = Font::LoadShipped(dir.Path());
    return font && !font->IsBuiltIn() && font->Advance(U'W', false) == font->Advance(U'W', true) ? 0 : 1;
  });
  EXPECT_EQ(child.exitCode, 0) << child.stderrText;
  EXPECT_EQ(Count(child.stderrText, "\n"), 1u) << child.stderrText;
  EXPECT_NE(child.stderrText.find(regular.string() + ": Permission denied"), std::string::npos)
      << child.stderrText;
}

// Which atlas pixels inside a glyph's rectangle are lit, row by row.
std::vector<bool> Pattern(const Font& font, const Font::Glyph& g) {
  const PixelTexture& atlas = font.Atlas();
  std::vector<bool> lit;
  // Glyph corners are fractions of the atlas, and the far edge is left out. In an atlas 512 wide,
  // 0.25 to 0.3125 gives columns 128 to 159.
  for (int y = int(g.uvMin.y * atlas.Height()); y < int(g.uvMax.y * atlas.Height()); ++y) {
    for (int x = int(g.uvMin.x * atlas.Width()); x < int(g.uvMax.x * atlas.Width()); ++x) {
      // Four bytes a pixel, the fourth being alpha. At a width of 512, pixel (10, 2) has its alpha
      // at (2 * 512 + 10) * 4 + 3 = 4139.
      lit.push_back(atlas.Pixels()[(size_t(y) * size_t(atlas.Width()) + size_t(x)) * 4 + 3] > 0);
    }
  }
  return lit;
}

size_t Lit(const std::vector<bool>& pattern) {
  return size_t(std::count(pattern.begin(), pattern.end(), true));
}

TEST(Font, TheBuiltInFontDrawsTheGamesCharactersWithTheirAccents) {
  const auto font = Font::BuiltIn();
  ASSERT_TRUE(font && font->IsBuiltIn());
  // The printable ASCII characters without the space, which has nothing to light.
  for (char32_t c = 0x21; c < 0x7F; ++c) {
    EXPECT_TRUE(font->HasGlyph(c)) << char(c);
    const Font::Glyph* g = font->Find(c, false, 40.0f);
    ASSERT_NE(g, nullptr) << char(c);
    EXPECT_GT(Lit(Pattern(*font, *g)), 0u) << char(c);
  }
  const struct {
    const char* accented;
    const char* base;
  } letters[] = {{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}, {"ü", "u"},
                 {"ñ", "n"}, {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"},
                 {"Ü", "U"}, {"Ñ", "N"}, {"ç", "c"}, {"¡", "!"}, {"¿", "?"}};
  for (const auto& l : letters) {
    const char32_t accented = Utf8::Decode(l.accented)[0], base = Utf8::Decode(l.base)[0];
    ASSERT_TRUE(font->HasGlyph(accented)) << l.accented;
    // HasGlyph alone would also pass if an accented letter fell back to its base, so the drawn
    // pixels must differ.
    EXPECT_NE(Pattern(*font, *font->Find(accented, false, 40.0f)),
              Pattern(*font, *font->Find(base, false, 40.0f)))
        << l.accented << " is drawn as " << l.base;
  }
  // A Chinese character outside the font's set: HasGlyph must be able to say no, or its answers
  // above would prove nothing.
  EXPECT_FALSE(font->HasGlyph(0x4E2D));
  EXPECT_GT(font->Advance(U'W', true), font->Advance(U'W', false));
  EXPECT_GT(font->Ascent(), 0.0f);
  EXPECT_GT(font->Descent(), 0.0f);
}

TEST(Font, ATextInTheBuiltInFontLaysOutLikeAnyOther) {
  test::TestWorld world;
  Text* text = nullptr;
  world.Load("Texts", [&](Scene& scene) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    text = &UiBuilder::CreateText(canvas.Owner(), "Label", "¡Hola, señor! ¿Qué tal?", 40.0f, Color::White,
                                  Vec2(0.5f), Vec2(0.0f), Vec2(2000, 200), Text::Alignment::UpperLeft);
    text->font = Font::BuiltIn();
  });
  const UiMesh mesh = text->BuildMesh();
  // "¡Hola," and "señor!" have 6 characters each, "¿Qué" and "tal?" 4 each: 20 glyphs with six
  // vertices apiece, 120 in all.
  EXPECT_EQ(mesh.vertices.size(), 20u * 6u);  // blanks make none
  EXPECT_TRUE(mesh.texture.Valid());
  EXPECT_GT(text->PreferredWidth(), 0.0f);
}

}  // namespace
}  // namespace romp
