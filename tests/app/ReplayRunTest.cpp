// romp --record and --replay, run as the program: a headless tournament and a round played from a
// script replay byte for byte; a bad replay file is refused with one line; a replay leaves the saved
// progress as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/Display.h"
#include "support/Process.h"

namespace romp {
namespace {

using test::RunCommand;
using test::RunFolder;

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of the data folder and its bytes, but the lock the running copy holds.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().filename().string().find("lock") == std::string::npos)
      out[e.path().lexically_relative(dir).string()] = Slurp(e.path());
  }
  return out;
}

struct Recorded {
  test::ProcessResult recorded, played;
};

// Records the run in one folder, then plays the replay back in another.
Recorded RecordAndReplay(const std::string& args) {
  RunFolder a, b;
  const std::string file = (a.Path() / "run.replay").string();
  Recorded r;
  r.recorded = RunCommand("{ " + a.Romp(args + " --record '" + file + "'") + " 2>/dev/null; }");
  r.played = RunCommand("{ " + b.Romp("--headless --replay '" + file + "'") + " 2>/dev/null; }");
  return r;
}

TEST(RompReplay, ARoundPlayedFromAScriptReplaysByteForByte) {
  RunFolder scripts;
  const std::string script = (scripts.Path() / "run.txt").string();
  std::ofstream(script) << "4 key hold W 6\n5 key tap Space\n6 key hold D 1.5\n7 key tap Space\n"
                           "8 axis \"Mouse X\" 0.4 1\n9 stick left 0.3 0.9 4\n";
  const Recorded r =
      RecordAndReplay("--headless --scene BumbleMeadow --seed 5 --seconds 16 --script '" + script + "'");
  EXPECT_EQ(r.recorded.exitCode, 0);
  EXPECT_EQ(r.played.exitCode, 0);
  EXPECT_EQ(r.recorded.output.rfind("{\"course\":\"BumbleMeadow\",", 0), 0u) << r.recorded.output;
  // Run off the side by the script, which a runner left standing never is: the line is the script's.
  EXPECT_EQ(r.recorded.output.find("\"playerFalls\":0,"), std::string::npos) << r.recorded.output;
  EXPECT_EQ(r.played.output, r.recorded.output);
}

TEST(RompReplay, AHeadlessRecordingWatchedInAWindowPrintsTheSameLine) {
  ROMP_REQUIRE_XVFB();
  RunFolder f;
  const std::string script = (f.Path() / "run.txt").string(), file = (f.Path() / "run.replay").string();
  std::ofstream(script) << "4 key hold W 6\n5 key tap Space\n6 key hold D 1.5\n7 key tap Space\n"
                           "9 stick left 0.3 0.9 4\n";
  const auto recorded = RunCommand("{ " +
                                   f.Romp("--headless --scene BumbleMeadow --seed 5 --seconds 16 --script '" +
                                          script + "' --record '" + file + "'") +
                                   " 2>/dev/null; }");
  ASSERT_EQ(recorded.exitCode, 0);
  // Drawn as fast as it can be: the replay's frame times are the recording's, whatever the window takes.
  std::filesystem::create_directories(f.Config() / "romp");
  std::ofstream(f.Config() / "romp" / "settings.json") << R"({"frameRateCap": -1})";
  const auto watched = RunCommand("{ " + test::UnderXvfb() +
                                  f.Romp("--replay '" + file + "' --size 320x180") + " 2>/dev/null; }");
  EXPECT_EQ(watched.exitCode, 0);
  EXPECT_EQ(watched.output, recorded.output);
}

TEST(RompReplay, ABadReplayFileIsRefusedWithOneLine) {
  RunFolder f;
  const std::filesystem::path dir = f.Path();
  const std::string good = (dir / "good.replay").string();
  ASSERT_EQ(RunCommand(f.Romp("--headless --scene Empty --frames 30 --record '" + good + "'")).exitCode, 0);
  const std::string bytes = Slurp(good);
  ASSERT_GT(bytes.size(), 40u);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"cut", bytes.substr(0, bytes.size() - 5), "damaged replay: cut short"},
      {"foreign", "GIF89a" + bytes, "not a replay file"},
      {"flipped",
       [&] {
         std::string b = bytes;
         b[b.size() - 1] ^= 1;
         return b;
       }(),
       "check sum does not match"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / c.name).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    const auto r = RunCommand(f.Romp("--headless --replay '" + path + "'"));
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_EQ(r.output, "romp: " + path + ": " + r.output.substr(("romp: " + path + ": ").size())) << c.name;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << c.name << ": one line: " << r.output;
  }
  const auto missing = RunCommand(f.Romp("--headless --replay '" + (dir / "none").string() + "'"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("cannot read the replay file"), std::string::npos) << missing.output;
  const auto clash = RunCommand(f.Romp("--headless --replay '" + good + "' --seed 3"));
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_NE(clash.output.find("leave out --seed"), std::string::npos) << clash.output;
}

TEST(RompReplay, ARecordedHeadlessTournamentReplaysByteForByteAndLeavesTheSavedProgressAsItWas) {
  // The tournament pays into the record; played back over the same folder, it pays nothing there, and
  // starts from the record the recording started from, not from what that left.
  RunFolder f;
  const std::string file = (f.Path() / "run.replay").string();
  const auto recorded =
      RunCommand("{ " + f.Romp("--headless --tournaments 1 --seed 4 --no-wall-time --record '" + file + "'") +
                 " 2>/dev/null; }");
  ASSERT_EQ(recorded.exitCode, 0);
  ASSERT_NE(recorded.output.find("\"tournament\":1,"), std::string::npos) << recorded.output;
  ASSERT_NE(recorded.output.find("\"coins\":[0,"), std::string::npos) << recorded.output;
  const auto before = Contents(f.Data());
  ASSERT_FALSE(before.empty());
  const auto played =
      RunCommand("{ " + f.Romp("--headless --replay '" + file + "' --no-wall-time") + " 2>/dev/null; }");
  EXPECT_EQ(played.exitCode, 0);
  EXPECT_EQ(played.output, recorded.output);
  EXPECT_EQ(Contents(f.Data()), before);
}

}  // namespace
}  // namespace romp
