/*
 * Reads real files made in a temporary folder and compares the text, or the refusal, that comes
 * back. Failures are checked twice, by the error's wording and by its errno code, since callers
 * may use either. Writing is checked through the reader, so the last test depends on both.
 */
#include "engine/platform/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "engine/TempDir.h"

namespace romp {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(DataFile, ReadsTheWholeFile) {
  testing_support::TempDir dir;
  // The length 13 is given because the text holds a zero byte: 6 + 1 + 6 characters. Without it
  // the string would end after "first\n".
  const std::string text = std::string("first\n\0second", 13) + std::string(200000, 'x');
  WriteText(dir / "table.txt", text);
  const Result<std::string> read = ReadDataFile(dir / "table.txt");
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(*read, text);
}

TEST(DataFile, EachRefusalNamesThePathAndTellsMissingFromUnreadable) {
  testing_support::TempDir dir;
  WriteText(dir / "big.txt", std::string(100, 'x'));
  WriteText(dir / "plain.txt", "x");
  // A plain open of a pipe for reading waits until someone writes, so a refusal has to come
  // without such a wait or the test hangs.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string reason;
    int code;
  };
  // A path that runs through a plain file keeps the system's own wording but is coded ENOENT, the
  // same as a missing file.
  const Case cases[] = {
      {dir / "absent.txt", "No such file or directory", ENOENT},
      {dir / "plain.txt" / "below.txt", "Not a directory", ENOENT},
      {dir.Path(), "is a folder, not a file", EISDIR},
      {dir / "pipe", "is not a regular file", EINVAL},
      {dir / "big.txt", "is too large (100 bytes)", EFBIG},
  };
  for (const Case& c : cases) {
    const Result<std::string> read = ReadDataFile(c.path, 64);
    ASSERT_FALSE(read.Ok()) << c.path;
    EXPECT_EQ(read.Error(), c.path.string() + ": " + c.reason);
    EXPECT_EQ(read.ErrorCode(), c.code) << c.path;
  }
  // The path is empty, so the message starts at the colon.
  const Result<std::string> unnamed = ReadDataFile("");
  ASSERT_FALSE(unnamed.Ok());
  EXPECT_EQ(unnamed.Error(), ": no file name");
  EXPECT_EQ(unnamed.ErrorCode(), ENOENT);
}

TEST(DataFile, ANewFileIsNeverWrittenOverAnOldOne) {
  testing_support::TempDir dir;
  const std::filesystem::path path = dir / "copy.json";
  ASSERT_TRUE(WriteNewDataFile(path, "first").Ok());
  const Result<void> again = WriteNewDataFile(path, "second");
  ASSERT_FALSE(again.Ok());
  EXPECT_EQ(again.ErrorCode(), EEXIST);
  EXPECT_EQ(again.Error(), "cannot write " + path.string() + ": File exists");
  // The refused second write must leave the first text as it was.
  EXPECT_EQ(ReadDataFile(path).ValueOr(""), "first");

  const Result<void> nowhere = WriteNewDataFile(dir / "no-such-folder" / "copy.json", "text");
  ASSERT_FALSE(nowhere.Ok());
  EXPECT_EQ(nowhere.ErrorCode(), ENOENT);
}

}  // namespace
}  // namespace romp
