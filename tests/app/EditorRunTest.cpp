// romp --edit [FILE]: the editor opened on a course file, a new course for a file not there yet, a file
// that is no course left alone with one line, and where the player's courses live.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFile.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

TEST(EditorRun, OpensWhatItCanAndLeavesTheRestAsItIs) {
  test::RunFolder folder;
  fs::create_directories(folder.Path());
  const fs::path missing = folder.Path() / "new-course.json";
  const fs::path broken = folder.Path() / "broken.json";
  ASSERT_TRUE(ReplaceDataFile(broken, "{\"version\": 1, \"id\": \"Broken\",\n"));
  const struct {
    fs::path file;
    const char* said;
    int exitCode;
  } cases[] = {
      {missing, "no course there yet; a new course is saved there", 0},
      {broken, "[course.syntax]", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const auto r = test::RunCommand(folder.Romp("--headless --frames 20 --edit '" + c.file.string() + "'") + " 2>&1");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran Editor headless"), std::string::npos) << r.output;
  }
  EXPECT_NE(test::RunCommand(folder.Romp("--headless --frames 20 --edit '" + broken.string() + "'") + " 2>&1")
                .output.find("is left as it is; the editor starts a new course"),
            std::string::npos);
  // Neither file was written by merely looking.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(ReadDataFile(broken).Value(), "{\"version\": 1, \"id\": \"Broken\",\n");
}

TEST(EditorRun, TheEditorIsItsOwnStart) {
  const auto r = test::RunRomp("--headless --edit --scene BumbleMeadow", "2>&1");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--edit starts in the editor"), std::string::npos) << r.output;
}

TEST(EditorRun, PathsNameThePlayersCourses) {
  test::RunFolder folder;
  const auto r = test::RunCommand(folder.Romp("--paths"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("courses: " + (folder.Data() / "courses").string() + "\n"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace romp
