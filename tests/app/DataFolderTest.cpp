// The real program and its data folder: one running copy owns it, and a store that another program
// holds locked is waited for, and retried at exit, so nothing the player earned is lost unsaid.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/DataFolderLock.h"
#include "engine/storage/Json.h"
#include "engine/storage/SqliteStore.h"
#include "game/core/SaveData.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

SaveData ReadRecord(const fs::path& dataDir) {
  SaveData r;
  SqliteStore store(dataDir / SqliteStore::kFileName);
  static_cast<void>(FromJson(store.GetString("SaveData"), r));  // none or unreadable: the starting record
  return r;
}

void SeedRecord(const fs::path& dataDir, int coins) {
  SaveData r;
  r.playerName = "Kim";
  r.coins = coins;
  r.unlockedSkins = {"common_sunny"};
  r.currentSkin = "common_sunny";
  SqliteStore store(dataDir / SqliteStore::kFileName);
  store.SetString("SaveData", ToJson(r));
  store.Save();
}

// Watches the free-coins advertisement from the store page to its end (100 coins), then quits.
std::string WatchScript(const test::RunFolder& folder) {
  const fs::path path = folder.Path() / "watch.script";
  std::ofstream(path) << "0.5 tap-ui MenuCanvas/MainPage/StoreButton\n"
                         "1.5 tap-ui MenuCanvas/StorePage/FreeCoinsButton\n"
                         "2.0 tap-ui MenuCanvas/PopUp/Panel/Confirm\n"
                         "9.0 quit\n";
  return "--headless --frame-time 0.05 --script '" + path.string() + "'";
}

// Another program's connection to the store, holding a lock as given ("BEGIN EXCLUSIVE" keeps even
// readers out; "BEGIN IMMEDIATE" lets them read and keeps writers out) until Release.
class OutsideLock {
 public:
  OutsideLock(const fs::path& store, const char* begin) {
    sqlite3_open(store.c_str(), &db_);
    held_ = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OutsideLock() {
    Release();
    sqlite3_close(db_);
  }
  bool Held() const { return held_; }
  void Release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

fs::path LockFile(const test::RunFolder& folder) {
  return folder.Data() / DataFolderLock::kFileName;
}

TEST(RompDataFolder, ASecondCopyOnTheSameFolderSaysSoAndTheFirstKeepsWhatItEarns) {
  test::RunFolder folder;
  SeedRecord(folder.Data(), 900);
  test::Background first(folder.Romp(WatchScript(folder)));
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(test::WaitForFile(LockFile(folder), 60)) << first.Output();
  // Held still while the others try, so they surely meet it running.
  first.Signal(SIGSTOP);
  const struct {
    const char* name;
    std::string command;
  } seconds[] = {
      {"headless", folder.Romp("--headless --frames 60")},
      {"window without a display",
       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + folder.Romp("--frames 60")},
  };
  for (const auto& second : seconds) {
    SCOPED_TRACE(second.name);
    const auto r = test::RunCommand(second.command);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line:\n" << r.output;
    EXPECT_NE(r.output.find("already running on the data folder " + folder.Data().string()),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << r.output;
  }
  first.Signal(SIGCONT);
  const auto r = first.Wait();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ReadRecord(folder.Data()).coins, 1000) << r.output;
}

TEST(RompDataFolder, ACopyKilledOutrightLeavesTheFolderFreeForTheNext) {
  test::RunFolder folder;
  SeedRecord(folder.Data(), 900);
  {
    test::Background killed(folder.Romp("--headless --frames 1000000000"));
    ASSERT_TRUE(test::WaitForFile(LockFile(folder), 60)) << killed.Output();
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.Wait().exitCode, -1);
  }
  const auto next = test::RunCommand(folder.Romp(WatchScript(folder)));
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.output.find("already running"), std::string::npos) << next.output;
  EXPECT_EQ(ReadRecord(folder.Data()).coins, 1000) << next.output;
}

TEST(RompDataFolder, AStoreLockedForASecondAtLaunchIsWaitedForAndItsRecordRead) {
  test::RunFolder folder;
  SeedRecord(folder.Data(), 900);
  OutsideLock lock(folder.Data() / SqliteStore::kFileName, "BEGIN EXCLUSIVE");
  ASSERT_TRUE(lock.Held());
  test::Background run(folder.Romp(WatchScript(folder)));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  lock.Release();
  const auto r = run.Wait();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("cannot open"), std::string::npos) << r.output;
  EXPECT_EQ(ReadRecord(folder.Data()).coins, 1000) << r.output;
}

// A lock that starts after launch fails the save in play; the exit tries once more, and a run that
// still cannot save says so and ends with 1 instead of dropping the coins quietly.
TEST(RompDataFolder, ASaveThatFailedInPlayIsTriedAgainAtExit) {
  for (const bool releasedBeforeExit : {true, false}) {
    SCOPED_TRACE(releasedBeforeExit ? "released before the exit" : "held through the exit");
    test::RunFolder folder;
    SeedRecord(folder.Data(), 900);
    const fs::path store = folder.Data() / SqliteStore::kFileName;
    // Readers pass, so the run reads its record; only its saves meet the lock.
    OutsideLock lock(store, "BEGIN IMMEDIATE");
    ASSERT_TRUE(lock.Held());
    test::Background run(folder.Romp(WatchScript(folder)));
    ASSERT_TRUE(run.WaitForOutput("will try again at the next save", 120)) << run.Output();
    if (releasedBeforeExit) lock.Release();
    const auto r = run.Wait();
    lock.Release();
    if (releasedBeforeExit) {
      EXPECT_EQ(r.exitCode, 0) << r.output;
      EXPECT_EQ(r.output.find("could not save the progress"), std::string::npos) << r.output;
      EXPECT_EQ(ReadRecord(folder.Data()).coins, 1000) << r.output;
    } else {
      EXPECT_EQ(r.exitCode, 1) << r.output;
      EXPECT_NE(
          r.output.find("romp: could not save the progress to " + store.string() + " (database is locked)"),
          std::string::npos)
          << r.output;
      EXPECT_EQ(ReadRecord(folder.Data()).coins, 900) << r.output;
    }
  }
}

}  // namespace
}  // namespace romp
