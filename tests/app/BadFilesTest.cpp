// The game run with damaged, missing or forbidden files around it: it says what is wrong in one line
// per file, plays on and leaves the files as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/TempDir.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/storage/SqliteStore.h"
#include "support/FileText.h"
#include "support/OtherUser.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::Count;
using test::ReadBytes;
using test::WriteBytes;

// The run's output without the line a headless run closes with to say what it ran.
std::string WithoutRunLine(const std::string& output) {
  std::string out;
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = output.find('\n', start);
    const std::string line =
        output.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    // Searching backwards from position 0 can match only at the start of the line, so the same
    // words further in do not drop it.
    if (line.rfind("romp: ran ", 0) != 0) out += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A copy of the shipped data folder, and folders for the player's files, for one run: in a test folder
// of its own, or inside root when given.
struct Folders {
  TempDir dir;
  fs::path root, assets, data, config;
  fs::path program = ROMP_BINARY;
  explicit Folders(const fs::path& in = {})
      : root(in.empty() ? dir.Path() : in),
        assets(root / "assets"),
        data(root / "data"),
        config(root / "config") {
    fs::copy(fs::path(ROMP_SOURCE_DATA_DIR), assets, fs::copy_options::recursive);
    fs::create_directories(data);
    fs::create_directories(config / "romp");
  }
  std::string Command(const std::string& flags) const {
    return "cd '" + root.string() + "' && ROMP_DATA_DIR=" + assets.string() +
           " XDG_CONFIG_HOME=" + config.string() + " '" + program.string() +
           "' --headless --frames 60 --data-dir " + data.string() + " " + flags;
  }
};

TEST(RompBadFiles, ADamagedDataFileIsSaidInOneLineAndTheGamePlaysOn) {
  const struct {
    const char* name;
    std::function<fs::path(const Folders&)> spoil;  // returns the file the line must name
  } cases[] = {
      {"table a folder",
       [](const Folders& f) {
         const fs::path p = f.assets / "localization.csv";
         fs::remove(p);
         fs::create_directories(p);
         return p;
       }},
      {"table empty",
       [](const Folders& f) {
         const fs::path p = f.assets / "localization.csv";
         WriteBytes(p, "");
         return p;
       }},
      {"table read error",
       [](const Folders& f) {
         const fs::path p = f.assets / "localization.csv";
         fs::remove(p);
         // The link opens, but a read from its start fails, because address 0 of the reading
         // process is not mapped. This reaches the error path after a successful open, which a
         // missing file would not.
         fs::create_symlink("/proc/self/mem", p);
         return p;
       }},
      {"settings a folder",
       [](const Folders& f) {
         const fs::path p = f.config / "romp" / "settings.json";
         fs::create_directories(p);
         return p;
       }},
      {"settings out of range",
       [](const Folders& f) {
         const fs::path p = f.config / "romp" / "settings.json";
         // Valid JSON, so parsing succeeds and only the value is wrong: 1e30 fits no 64-bit
         // integer.
         WriteBytes(p, R"({"windowWidth":1e30})");
         return p;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh folders for every case, so one case's damage cannot add a line to the next one's
    // output.
    Folders folders;
    const fs::path spoilt = c.spoil(folders);
    const auto r = test::RunCommand(folders.Command("--scene Playground"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Exactly one line besides the closing one: silence fails here just as a repeated complaint
    // does.
    EXPECT_EQ(Count(WithoutRunLine(r.output), "\n"), 1u) << r.output;
    EXPECT_EQ(Count(r.output, "romp: ran Playground headless"), 1u) << r.output;
    EXPECT_NE(r.output.find(spoilt.string()), std::string::npos) << r.output;
  }
}

TEST(RompBadFiles, AStoreThisUserMayNotOpenIsLeftAsItIsAndTheGamePlaysOn) {
  // The other user may not reach the build at all (a clone in a private folder): the program and
  // everything the run needs go where it can.
  test::SharedFolder shared;
  ASSERT_FALSE(shared.Path().empty());
  Folders folders(shared.Path());
  folders.program = shared.Place(ROMP_BINARY, "romp");
  if (const auto why = test::WhyOtherUserCannotRun(folders.program)) GTEST_SKIP() << *why;
  const fs::path store = folders.data / SqliteStore::kFileName;
  {
    SqliteStore seed(store);
    seed.SetString("SaveData", R"({"playerName":"Kim","coins":900,"unlockedSkins":["common_sunny"],)"
                               R"("currentSkin":"common_sunny"})");
    seed.Save();
  }
  const std::string before = ReadBytes(store);
  test::Forbid(store);
  test::OpenToAll(folders.data);
  const std::string command = folders.Command("--scene Playground");
  const test::ChildOutcome child = test::RunAsForbiddenUser([&] {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
  });
  ::chmod(store.c_str(), 0644);
  EXPECT_EQ(child.exitCode, 0) << child.stderrText;
  EXPECT_EQ(Count(WithoutRunLine(child.stderrText), "\n"), 1u) << child.stderrText;
  EXPECT_NE(child.stderrText.find(store.string()), std::string::npos) << child.stderrText;
  EXPECT_EQ(ReadBytes(store), before);
  // The store and the lock that made this run the folder's owner: nothing was kept aside or started anew.
  for (const auto& entry : fs::directory_iterator(folders.data)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == SqliteStore::kFileName || name == DataFolderLock::kFileName) << name;
  }
}

}  // namespace
}  // namespace romp
