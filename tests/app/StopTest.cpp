// The real program stopped from outside: a hang-up, Ctrl+C or a plain kill, and a window destroyed by
// another program. Each ends the run the way a quit does, with the settings written and the progress
// saved, and says why in one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/DataFolderLock.h"
#include "support/Display.h"
#include "support/FileText.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// The running program's own process id, as it wrote it into its data folder's lock.
pid_t WaitForGame(const test::RunFolder& folder) {
  const fs::path lock = folder.Data() / DataFolderLock::kFileName;
  if (!test::WaitForFile(lock, 60)) return 0;
  return static_cast<pid_t>(std::stol(ReadBytes(lock)));
}

fs::path SettingsFile(const test::RunFolder& folder) {
  return folder.Config() / "romp" / "settings.json";
}

TEST(RompStop, ASignalEndsAHeadlessRunAsAQuitDoes) {
  for (const auto& [signal, name] : {std::pair{SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}}) {
    SCOPED_TRACE(name);
    test::RunFolder folder;
    test::Background run(folder.Romp("--headless --frames 1000000000"));
    ASSERT_GT(WaitForGame(folder), 0) << run.Output();
    run.Signal(signal);
    const auto r = run.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("romp: ran "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(std::string("romp: stopped by ") + name + "\n"), std::string::npos) << r.output;
  }
}

TEST(RompStop, AHangUpEndsAWindowRunWithItsSettingsWritten) {
  ROMP_REQUIRE_XVFB();
  test::RunFolder folder;
  test::Background run(test::UnderXvfb() + folder.Romp("--size 800x600 --frames 1000000000"));
  const pid_t game = WaitForGame(folder);
  ASSERT_GT(game, 0) << run.Output();
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window open and drawing
  ::kill(game, SIGHUP);
  const auto r = run.Wait();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("romp: stopped by SIGHUP\n"), std::string::npos) << r.output;
  const std::string settings = ReadBytes(SettingsFile(folder));
  EXPECT_NE(settings.find("\"windowWidth\": 800"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\"windowHeight\": 600"), std::string::npos) << settings;
}

// xkill closes the game's connection to the X server, as a window manager's force-close does.
TEST(RompStop, AWindowDestroyedByAnotherProgramWritesItsSettingsAndSaysSo) {
  ROMP_REQUIRE_XVFB();
  if (test::RunCommand("command -v xwininfo && command -v xkill").exitCode != 0) {
    if (test::MustRunWindowTests())
      FAIL() << "xwininfo and xkill are not installed (apt-get install x11-utils)";
    GTEST_SKIP() << "xwininfo and xkill are not installed (apt-get install x11-utils)";
  }
  test::RunFolder folder;
  const fs::path display = folder.Path() / "display", script = folder.Path() / "run.sh";
  std::ofstream(script) << "echo \"$DISPLAY\" > '" << display.string() << "'\nexec "
                        << folder.Romp("--size 800x600 --frames 1000000000") << "\n";
  test::Background run(test::UnderXvfb() + "sh '" + script.string() + "'");
  ASSERT_TRUE(test::WaitForFile(display, 60)) << run.Output();
  std::string on = ReadBytes(display);
  on.erase(on.find_last_not_of("\n") + 1);
  // The window's id, once it is mapped.
  std::string window;
  for (int tries = 0; tries < 300 && window.empty(); ++tries) {
    const auto tree = test::RunCommand("xwininfo -display " + on + " -root -tree");
    if (const size_t at = tree.output.find("\"Romp\": ("); at != std::string::npos) {
      const size_t start = tree.output.rfind("0x", at);
      window = tree.output.substr(start, tree.output.find(' ', start) - start);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ASSERT_FALSE(window.empty()) << run.Output();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto kill = test::RunCommand("xkill -display " + on + " -id " + window);
  ASSERT_EQ(kill.exitCode, 0) << kill.output;
  const auto r = run.Wait();
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("romp: lost the connection to the display"), std::string::npos) << r.output;
  const std::string settings = ReadBytes(SettingsFile(folder));
  EXPECT_NE(settings.find("\"windowWidth\": 800"), std::string::npos) << settings;
}

}  // namespace
}  // namespace romp
