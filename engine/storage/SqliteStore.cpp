#include "engine/storage/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StorageSync.h"

namespace romp {
namespace fs = std::filesystem;

namespace {

// How long a read or a save waits for a lock that another program holds (a backup tool, an sqlite3
// shell) before it counts as failed. At launch a failure means a run that keeps nothing, so the wait
// is seconds, not a blink; a save in play that still fails stays pending for the next save and exit.
constexpr int kBusyTimeoutMs = 5000;
// Files SQLite keeps beside the database; they belong with it when it is moved.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames without ever replacing an existing file; false with errno set otherwise.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot do it atomically: a hard link fails on an existing target.
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0;
  if (errno == EEXIST) return false;
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file and its SQLite side files to a free "<name>.damaged-<stamp>[-N]" name.
Result<fs::path> MoveAside(const fs::path& file) {
  const std::string stamp = LocalTimeStamp();
  for (int n = 0; n < 1000; ++n) {
    fs::path target = file;
    target += ".damaged-" + stamp + (n > 0 ? "-" + std::to_string(n) : "");
    bool taken = Exists(target);
    for (const char* sidecar : kSidecars) taken = taken || Exists(fs::path(target) += sidecar);
    if (taken) continue;
    if (!RenameNoReplace(file, target)) {
      if (errno == EEXIST) continue;
      return Fail(std::strerror(errno));
    }
    for (const char* sidecar : kSidecars) {
      fs::path from = fs::path(file) += sidecar;
      // A leftover journal would be replayed into the fresh store, so failing to move one is fatal.
      if (Exists(from) && !RenameNoReplace(from, fs::path(target) += sidecar)) {
        return Fail("could not move " + from.string() + ": " + std::strerror(errno));
      }
    }
    return target;
  }
  return Fail("no free name to move it to");
}

// Codes that say the contents of a file that did open are unusable, as opposed to a passing condition
// such as a lock held by another program, a full disk or a read error, where moving the file away would
// lose good data.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    default:
      return false;
  }
}

// What this user may do with the file at the store's path, found before SQLite touches it: SQLite
// reports a forbidden file as one it cannot open, which looks no different from other trouble.
struct Access {
  enum Kind { Missing, ReadWrite, ReadOnly, Forbidden } kind = Missing;
  std::string reason;  // why it is read-only or forbidden
};

Access Probe(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if ((errno == ENOENT || errno == ENOTDIR) && !Exists(path)) return {};
    return {Access::Forbidden, std::strerror(errno)};
  }
  if (S_ISDIR(info.st_mode)) return {Access::Forbidden, "it is a folder, not a file"};
  if (!S_ISREG(info.st_mode)) return {Access::Forbidden, "it is not a regular file"};
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    // SQLite writes its journal beside the file: without the folder no save can commit.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      return {Access::ReadOnly, "its folder " + dir.string() + " is not writable: " + std::strerror(errno)};
    }
    return {Access::ReadWrite, ""};
  }
  const int writeError = errno;
  if (writeError != EACCES && writeError != EPERM && writeError != EROFS) {
    return {Access::Forbidden, std::strerror(writeError)};
  }
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {Access::Forbidden, std::strerror(errno)};
  ::close(fd);
  return {Access::ReadOnly, std::strerror(writeError)};
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement after use so its read lock and bindings do not linger.
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

SqliteStore::SqliteStore(fs::path file) : path_(std::move(file)) {
  // A folder that cannot be made shows up as an open failure below, with SQLite's reason.
  if (path_.has_parent_path()) Paths::EnsureDir(path_.parent_path());
  const Access access = Probe(path_);
  const std::string name = "store file " + path_.string();
  switch (access.kind) {
    case Access::Forbidden:
      // A healthy store that this user merely may not open (as after a run with sudo) must survive.
      OpenInMemory("cannot open " + name + " (" + access.reason + "); it is left as it is",
                   "the saved progress cannot be opened");
      return;
    case Access::ReadOnly:
      if (std::optional<OpenFailure> failure = Open(path_.string(), true)) {
        OpenInMemory(
            "cannot read " + name + " (" + access.reason + "; " + failure->message + "); it is left as it is",
            "the saved progress cannot be opened");
        return;
      }
      readOnly_ = true;
      problem_ = "the saved progress may not be changed";
      Log::Warning(name + " can be read but not changed (" + access.reason +
                   "); the game goes on, and progress made in this run will not be kept");
      return;
    case Access::Missing:
    case Access::ReadWrite:
      break;
  }
  std::optional<OpenFailure> failure = Open(path_.string(), false);
  if (!failure) return;
  if (access.kind == Access::ReadWrite && failure->damage) {
    if (Result<fs::path> aside = MoveAside(path_)) {
      movedAside_ = *aside;
      Log::Warning(name + " is damaged (" + failure->message + "); kept it as " + movedAside_.string() +
                   " and started an empty store");
      failure = Open(path_.string(), false);
      if (!failure) return;
    } else {
      failure->message += "; could not move it aside: " + aside.Error();
    }
  }
  OpenInMemory(std::string(access.kind == Access::Missing ? "cannot create " : "cannot open ") + name + " (" +
                   failure->message + ")" +
                   (movedAside_.empty() && access.kind != Access::Missing ? "; it is left as it is" : ""),
               "the saved progress cannot be opened");
}

SqliteStore::~SqliteStore() {
  Close();
}

fs::path SqliteStore::DefaultPath() {
  return Paths::GameDataDir() / kFileName;
}

std::unique_ptr<KeyValueStore> SqliteStore::OpenDefault() {
  return std::make_unique<SqliteStore>(DefaultPath());
}

std::optional<SqliteStore::OpenFailure> SqliteStore::Open(const std::string& target, bool readOnly) {
  // schema: the failure is about what the file holds (a foreign kv table), which is damage too.
  auto fail = [this](int code, bool schema = false) {
    OpenFailure failure{code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code), IsDamage(code)};
    if (schema && ((code & 0xff) == SQLITE_ERROR || (code & 0xff) == SQLITE_SCHEMA)) failure.damage = true;
    if (db_ != nullptr && sqlite3_system_errno(db_) != 0 && !failure.damage) {
      failure.message += std::string(": ") + std::strerror(sqlite3_system_errno(db_));
    }
    Close();
    return failure;
  };
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (!readOnly) {
    // A rollback journal synced in full makes each committed Save survive a power cut.
    if ((rc = Exec(db_, "PRAGMA journal_mode=DELETE")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
  }

  sqlite3_stmt* check = nullptr;
  // The first problem is enough to know the file is bad and keeps the log line short.
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
    for (char& c : verdict) c = (c == '\n') ? ' ' : c;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    OpenFailure failure{SQLITE_CORRUPT, "integrity check failed: " + verdict, true};
    Close();
    return failure;
  }

  if (!readOnly &&
      (rc = Exec(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) !=
          SQLITE_OK) {
    return fail(rc, true);
  }
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, "SELECT value FROM kv WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM kv"},
  };
  for (const auto& [statement, sql] : statements) {
    if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) != SQLITE_OK) {
      return fail(rc, true);
    }
  }
  return std::nullopt;
}

void SqliteStore::Close() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::OpenInMemory(const std::string& reason, const std::string& problem) {
  inMemory_ = true;
  problem_ = problem;
  Log::Error(reason + "; the game goes on, and progress made in this run will not be kept");
  if (std::optional<OpenFailure> failure = Open(":memory:", false)) {
    // Without even SQLite's memory database the pending writes serve as the store.
    Log::Error("cannot start an in-memory store either (" + failure->message + ")");
  }
}

std::optional<std::string> SqliteStore::Query(const std::string& key) const {
  if (db_ == nullptr) return std::nullopt;
  StatementReset reset{select_};
  int rc = BindText(select_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    const int size = sqlite3_column_bytes(select_, 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
  }
  if (rc != SQLITE_DONE) HoldWrites(sqlite3_errmsg(db_));
  return std::nullopt;
}

void SqliteStore::HoldWrites(const std::string& message) const {
  if (writesHeld_) return;
  writesHeld_ = true;
  problem_ = "the saved progress could not be read";
  Log::Error("could not read store file " + path_.string() + " (" + message +
             "); it is left as it is, and progress made in this run will not be kept");
}

bool SqliteStore::HasKey(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
  return !clearPending_ && Query(key).has_value();
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second.value_or(fallback);
  if (clearPending_) return fallback;
  return Query(key).value_or(fallback);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  pending_[key] = value;
}

void SqliteStore::DeleteKey(const std::string& key) {
  pending_[key] = std::nullopt;
}

void SqliteStore::DeleteAll() {
  pending_.clear();
  clearPending_ = true;
}

void SqliteStore::Save() {
  if (!HasPending()) return;
  // Said at open or at the failed read; the changes stay readable from the pending writes for the rest
  // of the run.
  if (readOnly_ || writesHeld_) return;
  if (db_ == nullptr) {
    lastSaveError_ = "no database is open";
    ReportFailure("save", SQLITE_CANTOPEN, lastSaveError_);
    return;
  }
  auto run = [](sqlite3_stmt* statement) {
    StatementReset reset{statement};
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && clearPending_) rc = run(eraseAll_);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK && value) rc = BindText(statement, 2, *value);
    if (rc == SQLITE_OK) {
      rc = run(statement);
    } else {
      sqlite3_clear_bindings(statement);
    }
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
    ReportFailure("save", rc, message);
    lastSaveError_ = message;
    if (!inMemory_) problem_ = "the last save failed";
    return;
  }
  pending_.clear();
  clearPending_ = false;
  lastSaveError_.clear();
  if (!inMemory_) {
    problem_.clear();
    FileWritten(path_);
  }
}

bool SqliteStore::Flush() {
  // None of these keeps anything past the run, and each said so when it began.
  if (readOnly_ || inMemory_ || writesHeld_) return true;
  Save();
  return !HasPending();
}

void SqliteStore::ReportFailure(const char* action, int code, const std::string& message) const {
  // One line per kind of trouble: a full disk would otherwise repeat on every save.
  const std::string kind = std::string(action) + ":" + std::to_string(code & 0xff);
  if (!reported_.insert(kind).second) return;
  Log::Warning(
      std::string("could not ") + action + " store file " + path_.string() + " (" + message + ")" +
      (std::string(action) == "save" ? "; will try again at the next save and before the game ends" : ""));
}

}  // namespace romp
