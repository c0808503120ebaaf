// `cmake --install` of this build into a fresh prefix (and staged with DESTDIR, as packagers do): the
// program, its data, the desktop entry and the icon land in the standard places, and the installed
// program runs from there on its installed data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/TempDir.h"
#include "support/FileText.h"
#include "support/Pictures.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::ReadBytes;

// The value of a key in the desktop entry's main group ("" when absent).
std::string EntryValue(const std::string& entry, const std::string& key) {
  const std::string start = "\n" + key + "=";
  const size_t at = entry.find(start);
  if (at == std::string::npos) return "";
  const size_t from = at + start.size();
  return entry.substr(from, entry.find('\n', from) - from);
}

TEST(Install, PutsProgramDataEntryAndIconInTheStandardPlacesAndTheProgramRunsFromThere) {
  const struct {
    const char* name;
    bool staged;  // DESTDIR under the folder, prefix /usr: the files land in the folder, name /usr
  } cases[] = {{"prefix", false}, {"staged", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path root = c.staged ? dir / "stage" : dir.Path();
    const std::string prefix = c.staged ? "/usr" : (dir / "usr").string();
    const fs::path installed = c.staged ? root / "usr" : fs::path(prefix);
    const auto install = test::RunCommand((c.staged ? "DESTDIR='" + root.string() + "' " : std::string()) +
                                          "cmake --install '" ROMP_BUILD_DIR "' --prefix '" + prefix + "'");
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const fs::path program = installed / "bin/romp";
    ASSERT_TRUE(fs::is_regular_file(program)) << install.output;
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(installed / "share/romp/localization.csv"));
    EXPECT_TRUE(fs::is_regular_file(installed / "share/romp/fonts/Comfortaa-Bold.ttf"));

    // The entry runs the installed program by its full path, as the prefix names it.
    const fs::path entryFile = installed / "share/applications/romp.desktop";
    const std::string entry = ReadBytes(entryFile);
    ASSERT_FALSE(entry.empty()) << entryFile;
    EXPECT_EQ(EntryValue(entry, "Exec"), prefix + "/bin/romp");
    EXPECT_EQ(EntryValue(entry, "Icon"), "romp");
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    if (test::RunCommand("command -v desktop-file-validate").exitCode == 0) {
      const auto valid = test::RunCommand("desktop-file-validate '" + entryFile.string() + "'");
      EXPECT_EQ(valid.exitCode, 0) << valid.output;
      EXPECT_EQ(valid.output, "") << "the validator has hints";
    }

    // Every size of the icon: the character in the middle, the corners clear.
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
      SCOPED_TRACE(size);
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      test::Image icon;
      ASSERT_TRUE(test::LoadPng((installed / "share/icons/hicolor" / name / "apps/romp.png").string(), icon));
      ASSERT_EQ(icon.width, size);
      ASSERT_EQ(icon.height, size);
      EXPECT_EQ(icon.At(0, 0)[3], 0);
      EXPECT_EQ(icon.At(size - 1, 0)[3], 0);
      EXPECT_EQ(icon.At(size / 2, size / 2)[3], 255) << "the body fills the middle";
      if (size >= 128) {
        EXPECT_GT(icon.DistinctColours(), 200u) << "lit and shaded, not a flat shape";
      }
    }

    // Run where it was installed, with no hint of the source tree: it finds its data beside itself.
    const std::string env = "env -u ROMP_DATA_DIR XDG_CONFIG_HOME='" + (dir / "config").string() +
                            "' XDG_DATA_HOME='" + (dir / "data").string() + "' ";
    const auto paths = test::RunCommand(env + "'" + program.string() + "' --paths");
    ASSERT_EQ(paths.exitCode, 0) << paths.output;
    EXPECT_NE(paths.output.find("data: " + (installed / "share/romp").string() + "\n"), std::string::npos)
        << paths.output;
    const auto run = test::RunCommand(env + "'" + program.string() + "' --headless --frames 120 --seed 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot read"), std::string::npos) << run.output;
  }
}

// A build on a machine whose OpenGL cannot be opened still gets every size of an icon, and says why
// it is the plain one.
TEST(Install, WithoutOpenGLTheIconToolWritesThePlainIconAndSaysSo) {
  TempDir dir;
  const auto run = test::RunCommand("SDL_VIDEODRIVER=dummy '" ROMP_ICON_TOOL "' '" + dir.Path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("plain icon"), std::string::npos) << run.output;
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    test::Image icon;
    ASSERT_TRUE(test::LoadPng((dir / "hicolor" / name / "apps/romp.png").string(), icon));
    ASSERT_EQ(icon.width, size);
    EXPECT_EQ(icon.At(0, 0)[3], 0);
    EXPECT_EQ(icon.At(size - 1, size - 1)[3], 0);
    EXPECT_EQ(icon.At(size / 2, size * 3 / 4)[3], 255) << "the head fills the middle";
  }
}

}  // namespace
}  // namespace romp
