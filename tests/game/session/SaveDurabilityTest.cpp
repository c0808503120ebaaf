// Kills a process in the middle of its saves, again and again, and checks that the store survives:
// it opens, passes SQLite's integrity check and holds either the last record whose save completed or
// the one being written when the kill came.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>

#include "engine/TempDir.h"
#include "engine/platform/Paths.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/SqliteStore.h"
#include "game/session/SaveManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

constexpr int kKills = 200;

// What the saving child has done, in memory it shares with the test.
struct Progress {
  std::atomic<int64_t> started{-1};    // sequence number of the record being saved
  std::atomic<int64_t> completed{-1};  // sequence number of the last record whose Save returned
  std::atomic<bool> saving{false};     // the child has opened the store and begun saving
};

// Record number n: every field follows from n, and its size changes from one record to the next so
// that saves touch different amounts of the file.
SaveData RecordNumber(int64_t n) {
  SaveData r;
  r.playerName = "runner " + std::to_string(n) + std::string(size_t(n % 97), '.');
  r.coins = int32_t(n);
  r.gems = int32_t(n * 7 % 1000);
  r.trophies = int32_t(n % 13);
  r.crowns = int32_t(n % 3);
  for (int64_t i = 0; i <= n % 40; ++i) r.unlockedSkins.push_back("skin_" + std::to_string(i));
  r.currentSkin = r.unlockedSkins.back();
  return r;
}

[[noreturn]] void SaveForever(const fs::path& path, Progress& progress) {
  // Never outlive the test, whatever happens to it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  SqliteStore store(path);
  DeviceStore::Set(&store);
  test::TestWorld world;
  world.Load("Menu", [](Scene& s) {
    s.CreateObject("SaveManager").AddComponent<SaveManager>().saveData = RecordNumber(0);
  });
  SaveManager& saves = *SaveManager::Instance;
  progress.saving = true;
  for (int64_t n = saves.saveData.coins + 1;; ++n) {
    progress.started = n;
    saves.saveData = RecordNumber(n);
    saves.Save();
    progress.completed = n;
  }
}

std::string IntegrityCheck(const fs::path& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

void SleepMicroseconds(long us) {
  timespec t{us / 1000000, (us % 1000000) * 1000};
  nanosleep(&t, nullptr);
}

TEST(SaveDurability, KillsDuringSavesNeverDamageTheStoreNorLoseACompletedRecord) {
  TempDir dir;
  Paths::SetDataDirOverride(dir.Path());
  const fs::path path = dir / "store.sqlite3";
  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  int64_t last = 0;  // the record the store held after the previous kill (0: none yet)
  int64_t killsDuringSaves = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    Progress* progress = new (shared) Progress();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(path, *progress);

    // Half the kills come at any moment from the start (opening the store after the last kill, reading
    // the record); the others once saving is under way.
    if (random() % 2 == 0) {
      SleepMicroseconds(long(random() % 8000));
    } else {
      while (!progress->saving) SleepMicroseconds(50);
      SleepMicroseconds(long(random() % 15000));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Anything but our kill (a crash, an abort of the sanitizers) is a failure of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": status " << status;

    const int64_t started = progress->started, completed = progress->completed;
    if (started > completed) ++killsDuringSaves;
    if (!fs::exists(path)) {
      ASSERT_EQ(last, 0) << "kill " << kill << ": the store file vanished";
      continue;
    }
    ASSERT_EQ(IntegrityCheck(path), "ok") << "kill " << kill;
    SqliteStore store(path);
    ASSERT_FALSE(store.InMemory()) << "kill " << kill;
    ASSERT_TRUE(store.MovedAsidePath().empty()) << "kill " << kill;
    if (!store.HasKey(SaveManager::kKey)) {
      ASSERT_EQ(last, 0) << "kill " << kill << ": the record vanished";
      ASSERT_LE(completed, 0) << "kill " << kill << ": a completed save is missing";
      continue;
    }
    SaveData stored;
    ASSERT_TRUE(FromJson(store.GetString(SaveManager::kKey), stored)) << "kill " << kill;
    const int64_t n = stored.coins;
    ASSERT_EQ(stored, RecordNumber(n)) << "kill " << kill << ": a record mixed from two saves";
    const int64_t lastCompleted = completed >= 0 ? completed : last;
    ASSERT_TRUE(n == lastCompleted || (n == started && started == lastCompleted + 1))
        << "kill " << kill << ": holds record " << n << ", last completed " << lastCompleted
        << ", being written " << started;
    last = n;
  }
  munmap(shared, sizeof(Progress));
  Paths::SetDataDirOverride({});
  // The kills must have met saves in flight, and saves must have gone on between them, often enough
  // for the test to mean something.
  EXPECT_GT(killsDuringSaves, kKills / 4);
  EXPECT_GT(last, 0);
  EXPECT_TRUE(fs::is_regular_file(path));
}

}  // namespace
}  // namespace romp
