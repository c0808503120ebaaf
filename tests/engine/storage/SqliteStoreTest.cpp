/*
 * Runs SqliteStore against real files in temporary folders and checks what it keeps, what it
 * reports and what it leaves alone when the file is damaged, locked, forbidden or unreachable. A
 * damaged file is moved aside and replaced by a fresh store, whereas one that can't be opened for
 * other reasons stays in place while the run continues in memory or read-only. RawDb plays a
 * second program that takes locks or reads the table directly. Stores usually sit in inner scopes
 * or temporaries, so that their connection is closed before the file is inspected, damaged or
 * reopened.
 */
#include "engine/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"
#include "support/FileText.h"
#include "support/OtherUser.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::Count;
using test::ReadBytes;
using test::WriteBytes;

// Lists the moved-aside files in a folder by their full name: a date, a time and an optional
// number for names already taken. Directory order is unspecified, so callers compare the count or
// a single entry.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
  static const std::regex kName(R"(store\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
  }
  return found;
}

// A second connection to the same file, standing in for another program holding a lock.
class RawDb {
 public:
  // sqlite3_open creates a missing file once something is written, which lets a test build a
  // foreign database from nothing.
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  // Returns the first column of the first row. A statement that fails to prepare or finds nothing
  // gives "<no row>", which can't be mistaken for an empty value. The text is copied before
  // sqlite3_finalize because SQLite owns the buffer.
  std::string QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text = "<no row>";
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Writes 200 values of 1000 bytes, about 200,000 bytes, so the file spans many pages and cutting
// or overwriting some of them hits real content. The store closes on return, before the caller
// damages the file.
void MakeBigStore(const fs::path& path) {
  SqliteStore store(path);
  for (int i = 0; i < 200; ++i) store.SetString("k" + std::to_string(i), std::string(1000, 'v'));
  store.Save();
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

TEST(SqliteStore, DamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
  // The cases go from a file that is no database at all to a valid SQLite file whose kv table has
  // the wrong columns. The store must treat them alike.
  const DamageCase cases[] = {
      {"garbage bytes",
       [](const fs::path& p) {
         // The length 18 is given explicitly because the text contains a zero byte, where a plain
         // C string would end.
         WriteBytes(p, std::string("not a database\0\x01\x02\xff", 18) + std::string(5000, 'g'));
       }},
      {"truncated database",
       [](const fs::path& p) {
         MakeBigStore(p);
         // Leaves 12288 bytes. The start of the file still looks like a database, so checking the
         // header alone wouldn't reveal the damage.
         fs::resize_file(p, 3 * 4096);
       }},
      {"overwritten page",
       [](const fs::path& p) {
         MakeBigStore(p);
         std::string bytes = ReadBytes(p);
         // Offset 4196 lies past the first 4096 bytes, so the database header stays intact and
         // only later content is broken.
         bytes.replace(4096 + 100, 300, std::string(300, '\xab'));
         WriteBytes(p, bytes);
       }},
      {"foreign kv table",
       [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE kv(k TEXT); INSERT INTO kv VALUES('x')"); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "store.sqlite3";
    c.damage(path);
    // Taken after the damage, since the copy moved aside has to match the damaged bytes exactly.
    const std::string original = ReadBytes(path);

    testing::internal::CaptureStderr();
    fs::path moved;
    {
      SqliteStore store(path);
      moved = store.MovedAsidePath();
      EXPECT_FALSE(store.InMemory());
      EXPECT_EQ(store.PersistenceProblem(), "");
      // k0 comes from the big store and x from the foreign table. Neither may turn up in the fresh
      // store, even where part of the old file was readable.
      EXPECT_FALSE(store.HasKey("k0"));
      EXPECT_FALSE(store.HasKey("x"));
      store.SetString("after", "yes");
      store.Save();
    }
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(DamagedCopies(dir.Path()), std::vector<fs::path>{moved});
    EXPECT_EQ(ReadBytes(moved), original);
    EXPECT_EQ(Count(log, moved.string()), 1u) << log;
    // One newline in the whole log means a single message, and the check before it shows that this
    // message names the moved file.
    EXPECT_EQ(Count(log, "\n"), 1u) << log;

    // The replacement must be an ordinary store: opening it again moves nothing and finds the
    // value saved after the damage.
    SqliteStore reopened(path);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    EXPECT_EQ(reopened.GetString("after"), "yes");
    EXPECT_EQ(DamagedCopies(dir.Path()).size(), 1u);
  }
}

TEST(SqliteStore, LaterDamageNeverOverwritesAnEarlierCopy) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  // Occupy the names the next few seconds would give, so the store has to pick a numbered one.
  std::vector<fs::path> occupied;
  const std::time_t now = std::time(nullptr);
  // Takes the names for now through now + 4 seconds, so a store opened in that window finds its
  // first choice in use.
  for (int s = 0; s < 5; ++s) {
    // += appends to the file name itself, where / would add a folder level. It works on a copy, so
    // path stays unchanged.
    occupied.push_back(fs::path(path) += ".damaged-" + LocalTimeStamp(now + s));
    WriteBytes(occupied.back(), "occupied " + std::to_string(s));
  }

  testing::internal::CaptureStderr();
  WriteBytes(path, "first garbage");
  // The temporary store lives until the end of the statement, so its connection is closed before
  // the next garbage is written to the same path.
  fs::path first = SqliteStore(path).MovedAsidePath();
  WriteBytes(path, "second garbage");
  fs::path second = SqliteStore(path).MovedAsidePath();
  testing::internal::GetCapturedStderr();

  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(first), "first garbage");
  EXPECT_EQ(ReadBytes(second), "second garbage");
  for (int s = 0; s < 5; ++s) EXPECT_EQ(ReadBytes(occupied[s]), "occupied " + std::to_string(s));
  // Five occupied names plus two new copies make seven.
  EXPECT_EQ(DamagedCopies(dir.Path()).size(), occupied.size() + 2);
}

TEST(SqliteStore, SomethingElseAtThePathIsLeftAlone) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  // A folder stands where the file should be. It can't be a damaged store, so moving it aside
  // would displace something unrelated.
  fs::create_directories(path);
  WriteBytes(path / "inside", "kept");
  // SQLite names its rollback journal after the database with -journal appended. This one must
  // survive too, as the store has no claim to the path.
  WriteBytes(fs::path(path) += "-journal", "stale journal");

  testing::internal::CaptureStderr();
  {
    SqliteStore store(path);
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_FALSE(store.PersistenceProblem().empty());
    store.SetString("a", "1");
    store.Save();
    EXPECT_EQ(store.GetString("a"), "1");
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(log, "\n"), 1u) << log;
  EXPECT_EQ(Count(log, path.string()), 1u) << log;
  EXPECT_EQ(ReadBytes(path / "inside"), "kept");
  EXPECT_EQ(ReadBytes(fs::path(path) += "-journal"), "stale journal");
  EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

// What a store opened in a child process found, as bits of its exit code.
enum Found : int {
  kInMemory = 1,
  kReadOnly = 2,
  kReadsOldValue = 4,
  kHasProblem = 8,
  kMovedAside = 16,
  kKeepsNewValue = 32,  // a value set and saved in this run reads back
};

// Runs in the child process, where a failed gtest check wouldn't reach the parent, so findings
// travel back as bits. The old value is read before anything is set, and b is read after Save to
// show that the run still works.
int OpenAsForbiddenUser(const fs::path& path) {
  SqliteStore store(path);
  int found = 0;
  if (store.InMemory()) found |= kInMemory;
  if (store.ReadOnly()) found |= kReadOnly;
  if (store.GetString("a") == "1") found |= kReadsOldValue;
  if (!store.PersistenceProblem().empty()) found |= kHasProblem;
  if (!store.MovedAsidePath().empty()) found |= kMovedAside;
  store.SetString("b", "2");
  store.Save();
  if (store.GetString("b") == "2") found |= kKeepsNewValue;
  return found;
}

TEST(SqliteStore, AStoreThisUserMayNotChangeIsLeftUntouchedAndTheRunGoesOnUnsaved) {
  struct Case {
    const char* name;
    mode_t fileMode;
    mode_t dirMode;
    int expected;
  };
  // With the folder read-only the file itself is writable, but SQLite needs to create a journal
  // beside it to change anything. The store is therefore expected to be read-only, just as with a
  // read-only file.
  const Case cases[] = {
      // As after a run with sudo: the file is someone else's, the folder is the player's.
      {"file forbidden", 0, 0777, kInMemory | kHasProblem | kKeepsNewValue},
      {"file read-only", 0444, 0777, kReadOnly | kReadsOldValue | kHasProblem | kKeepsNewValue},
      {"folder read-only", 0666, 0555, kReadOnly | kReadsOldValue | kHasProblem | kKeepsNewValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "store.sqlite3";
    {
      SqliteStore store(path);
      store.SetString("a", "1");
      store.Save();
    }
    const std::string before = ReadBytes(path);
    ::chmod(path.c_str(), c.fileMode);
    ::chmod(dir.Path().c_str(), c.dirMode);

    // The permissions go back to normal as soon as the child ends, before the parent reads the
    // file and opens it again.
    const test::ChildOutcome child = test::RunAsForbiddenUser([&] { return OpenAsForbiddenUser(path); });
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(path.c_str(), 0644);

    EXPECT_EQ(child.exitCode, c.expected) << child.stderrText;
    // The child both opens the store and saves to it, and the two together may produce only one
    // line.
    EXPECT_EQ(Count(child.stderrText, "\n"), 1u) << child.stderrText;
    EXPECT_EQ(Count(child.stderrText, path.string()), 1u) << child.stderrText;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    EXPECT_FALSE(fs::exists(fs::path(path) += "-journal"));
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetString("a"), "1");
    // b was visible during the child's run but must not have reached the file.
    EXPECT_FALSE(reopened.HasKey("b"));
  }
}

TEST(SqliteStore, UnusableFolderFallsBackToMemoryAndSaysSoOnce) {
  TempDir dir;
  const fs::path blocker = dir / "blocker";
  // A regular file in place of the parent folder makes creating the path impossible whatever the
  // user's permissions are.
  WriteBytes(blocker, "a file where the folder should be");
  const fs::path path = blocker / "store.sqlite3";

  testing::internal::CaptureStderr();
  SqliteStore store(path);
  store.SetString("a", "1");
  store.Save();
  store.SetString("a", "2");
  store.Save();
  const std::string log = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(store.InMemory());
  EXPECT_TRUE(store.MovedAsidePath().empty());
  // In memory a Save still settles the pending values, so nothing is left waiting for a file that
  // can't exist.
  EXPECT_FALSE(store.HasPending());
  EXPECT_EQ(store.GetString("a"), "2");
  EXPECT_EQ(Count(log, path.string()), 1u) << log;
  EXPECT_EQ(Count(log, "\n"), 1u) << log;
  EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

TEST(SqliteStore, FileLockedByAnotherProgramIsLeftAlone) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  {
    SqliteStore store(path);
    store.SetString("a", "1");
    store.Save();
  }
  {
    RawDb other(path);
    // An exclusive lock keeps out readers as well as writers, so the store can't even look at the
    // contents. That must not be taken for damage.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    SqliteStore store(path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_EQ(Count(log, path.string()), 1u) << log;
    other.Exec("ROLLBACK");
  }
  EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
  // The earlier store stayed in memory, and a new one opened after the lock is gone finds the file
  // unharmed.
  SqliteStore reopened(path);
  EXPECT_FALSE(reopened.InMemory());
  EXPECT_EQ(reopened.GetString("a"), "1");
}

// Another program's short transaction at launch (a backup, an sqlite3 shell) is waited out: giving up
// would make the whole run a new player's that keeps nothing.
TEST(SqliteStore, ALockHeldForASecondAtOpenIsWaitedFor) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  {
    SqliteStore store(path);
    store.SetString("a", "1");
    store.Save();
  }
  RawDb other(path);
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  // Releases the lock while the main thread is waiting inside the SqliteStore constructor. The
  // thread uses other by reference, so it has to be joined before other goes out of scope.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    other.Exec("ROLLBACK");
  });
  testing::internal::CaptureStderr();
  SqliteStore store(path);
  const std::string log = testing::internal::GetCapturedStderr();
  release.join();
  EXPECT_FALSE(store.InMemory()) << log;
  EXPECT_EQ(store.GetString("a"), "1");
  // A lock that clears in time is no problem to report.
  EXPECT_EQ(log, "");
}

TEST(SqliteStore, FlushTriesAFailedSaveOnceMoreAndSaysWhyWhenItStillFails) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  SqliteStore store(path);
  EXPECT_TRUE(store.Flush()) << "nothing pending";
  RawDb other(path);
  // An immediate transaction blocks other writers but lets readers in, so only the save fails.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  testing::internal::CaptureStderr();
  store.SetString("coins", "1000");
  store.Save();
  EXPECT_FALSE(store.Flush());
  testing::internal::GetCapturedStderr();
  // "locked" comes from SQLite's own message for a busy database, so the reason is passed on and
  // not replaced by a general one.
  EXPECT_NE(store.LastSaveError().find("locked"), std::string::npos) << store.LastSaveError();
  other.Exec("ROLLBACK");
  // The failed value was still pending, so this attempt writes it and clears the error.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.LastSaveError(), "");
  EXPECT_EQ(SqliteStore(path).GetString("coins"), "1000");
}

// A read that fails reads as no record; a save built on that would replace the player's progress with
// a new player's, so nothing more reaches the file in that run.
TEST(SqliteStore, AReadThatFailsKeepsTheFileFromBeingWrittenForTheRestOfTheRun) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  {
    SqliteStore store(path);
    store.SetString("SaveData", "earned");
    store.Save();
  }
  // Opened before the lock is taken, so opening succeeds and the failure falls on the later read.
  SqliteStore store(path);
  {
    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.GetString("SaveData", "none"), "none");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, path.string()), 1u) << log;
    other.Exec("ROLLBACK");
  }
  EXPECT_TRUE(store.WritesHeld());
  EXPECT_NE(store.PersistenceProblem(), "");
  store.SetString("SaveData", "new player");
  store.Save();
  EXPECT_EQ(store.GetString("SaveData"), "new player") << "the run goes on with what it wrote";
  EXPECT_TRUE(store.Flush()) << "said at the failed read; nothing more to report at exit";
  // A second store reads the file afresh and shows that the value set after the failed read never
  // replaced the earned one.
  EXPECT_EQ(SqliteStore(path).GetString("SaveData"), "earned");
}

TEST(SqliteStore, FailedSaveIsLoggedOnceAndRetriedLater) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  SqliteStore store(path);
  {
    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    store.SetString("a", "1");
    store.Save();
    store.SetString("b", "2");
    store.Save();
    const std::string log = testing::internal::GetCapturedStderr();
    // Two saves fail for the same reason, but only the first is reported.
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_EQ(Count(log, path.string()), 1u) << log;
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(store.GetString("a"), "1");
    EXPECT_FALSE(store.PersistenceProblem().empty());
    other.Exec("ROLLBACK");
  }
  // No value is set again here: one Save writes both a and b, left over from the two failed
  // attempts.
  store.Save();
  EXPECT_FALSE(store.HasPending());
  EXPECT_EQ(store.PersistenceProblem(), "");
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetString("a"), "1");
  EXPECT_EQ(reopened.GetString("b"), "2");
}

TEST(SqliteStore, SavedValuesLiveInTheKvTableAndPendingOnesDoNot) {
  TempDir dir;
  const fs::path path = dir / "store.sqlite3";
  SqliteStore store(path);
  store.SetString("SaveData", R"({"coins":5})");
  store.Save();
  store.SetString("pending", "not yet");

  // Reads through a separate connection while the store is open, so it sees only committed rows.
  // The count of 1 rules out the pending value and any extra rows of the store's own.
  RawDb raw(path);
  EXPECT_EQ(raw.QueryText("SELECT value FROM kv WHERE key = 'SaveData'"), R"({"coins":5})");
  EXPECT_EQ(raw.QueryText("SELECT count(*) FROM kv"), "1");
  // Write-ahead logging is recorded in the file and would show up here as "wal".
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "delete");
}

TEST(SqliteStore, OpenDefaultUsesTheGameDataFolder) {
  TempDir dir;
  // Neither nested nor data exists yet, so opening the default store has to create both folders.
  Paths::SetDataDirOverride(dir / "nested/data");
  {
    std::unique_ptr<KeyValueStore> store = SqliteStore::OpenDefault();
    store->SetString("a", "1");
    store->Save();
  }
  // The override outlives the store, so it is cleared to keep later tests from using this
  // temporary folder.
  Paths::SetDataDirOverride({});
  EXPECT_EQ(RawDb(dir / "nested/data/store.sqlite3").QueryText("SELECT value FROM kv WHERE key = 'a'"), "1");
}

}  // namespace
}  // namespace romp
