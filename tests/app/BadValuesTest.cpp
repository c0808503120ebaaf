// The game run with files that read but hold values no one would write: nested far too deep, counts
// beyond what their fields hold. It says so in one line each, keeps everything else and starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/storage/SqliteStore.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The run's lines but the one a headless run closes with to say what it ran.
std::vector<std::string> Lines(const std::string& output) {
  // A last line without a line break is kept, and a closing break adds no empty line: "a\nb" and
  // "a\nb\n" both give two. Blank lines in between do count, so the tests' line counts catch them
  // too.
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < output.size(); at = end + 1) {
    end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind("romp: ran ", 0) != 0) lines.push_back(line);
  }
  return lines;
}

// Folders of the player's own for one run.
struct Folders {
  // Declared first because the paths below are built from it.
  TempDir dir;
  fs::path data = dir / "data", config = dir / "config", xdgData = dir / "xdg-data";
  fs::path settings = config / "romp" / "settings.json";
  Folders() {
    fs::create_directories(data);
    fs::create_directories(xdgData);
    // Creates only the folder; settings.json exists only if a test writes it.
    fs::create_directories(config / "romp");
  }
  test::ProcessResult Run() const {
    // Both XDG folders point into the test's own, so files of whoever runs the tests have no
    // effect on the output.
    return test::RunCommand("XDG_CONFIG_HOME=" + config.string() + " XDG_DATA_HOME=" + xdgData.string() +
                            " " ROMP_BINARY " --headless --frames 30 --data-dir " + data.string());
  }
};

TEST(RompBadValues, SettingsNestedFarTooDeeplyAreRefusedInOneLineEachAndTheGameStarts) {
  constexpr size_t kDeep = 100000;
  std::string objects;
  // Well-formed JSON, so depth is the only thing to object to: with kDeep at 2 this would be
  // {"a":{"a":1}}.
  for (size_t i = 0; i < kDeep; ++i) objects += "{\"a\":";
  objects += "1" + std::string(kDeep, '}');
  Folders folders;
  // Three values are too deep, one of them inside adUnits; invertY at the end is fine and must not
  // add a line.
  std::ofstream(folders.settings) << "{\"windowWidth\": " << std::string(kDeep, '[') << std::string(kDeep, ']')
                                  << ", \"masterVolume\": " << objects << ", \"adUnits\": {\"freeCoins\": "
                                  << objects << "}, \"invertY\": true}";
  const test::ProcessResult first = folders.Run();
  // The output is cut in messages because one of these values alone is 600001 characters long.
  ASSERT_EQ(first.exitCode, 0) << first.output.substr(0, 2000);
  const std::vector<std::string> lines = Lines(first.output);
  // Must stop the test on a wrong count, as the loop below indexes three lines.
  ASSERT_EQ(lines.size(), 3u) << first.output.substr(0, 2000);
  const char* keys[] = {"windowWidth", "masterVolume", "freeCoins"};
  for (size_t i = 0; i < 3; ++i) {
    // Line i is matched with key i, so the complaints have to come in the order of the file.
    EXPECT_NE(lines[i].find(keys[i]), std::string::npos) << lines[i];
    // A line that quoted the refused value would be far longer than this.
    EXPECT_LT(lines[i].size(), 300u) << lines[i];
  }
}

TEST(RompBadValues, ACountTooLargeForItsFieldIsClampedAndTheRestOfTheRecordKept) {
  Folders folders;
  // The coins are 2^31, one more than a 32-bit signed integer holds; 1e30 and -1e30 are beyond 64
  // bits as well, one on each side. The trophies are in range.
  const std::string text =
      R"({"playerName":"Kim","coins":2147483648,"gems":1e30,"trophies":7,"crowns":-1e30,)"
      R"("unlockedSkins":["common_sunny","legendary_comet"],"currentSkin":"legendary_comet"})";
  {
    // The inner scope closes the store before the game opens the same file.
    SqliteStore seed(folders.data / SqliteStore::kFileName);
    seed.SetString("SaveData", text);
    seed.Save();
  }
  const test::ProcessResult run = folders.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  // One line has to name all three fields and the limit the coins were cut to.
  for (const char* says : {"repaired", "coins", "gems", "crowns", "2147483647"})
    EXPECT_NE(lines[0].find(says), std::string::npos) << says << ": " << lines[0];
  EXPECT_EQ(lines[0].find("could not be read"), std::string::npos) << lines[0];
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folders.data)) {
    const std::string name = entry.path().filename().string();
    // Takes any file set aside under this prefix, so a copy kept for another reason would upset
    // the count or the name check below.
    if (name.rfind("SaveData.", 0) == 0) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rfind("SaveData.repaired-", 0), 0u) << kept[0];
}

}  // namespace
}  // namespace romp
