#pragma once
// The key-value store on an SQLite file: one table kv(key, value), one transaction per Save, synced
// to disk before Save returns.
//
// Opening never fails. Only a file that opens and proves damaged (not a database, failing SQLite's
// integrity check, a foreign schema) is renamed to "<name>.damaged-YYYYMMDD-HHMMSS[-N]", never
// overwritten nor deleted, and an empty store starts at the original path. A store that cannot be
// opened at all (its owner or mode forbids it, a folder at its path, a lock held by another program, a
// read error) is left exactly as it is and the store lives in memory for this run. A store the user may
// read but not change (the file or its folder is read-only) is read as it is and nothing is written to
// it. Each of these is said once in the log, and PersistenceProblem() says it for the player.
//
// A lock that another program holds on the file is waited for, a few seconds, at open and at each
// save; a save that still fails stays pending, and Flush at exit tries once more. A key that cannot be
// read reads as absent, so what the game builds from it would overwrite what is really there: from then
// on nothing is written to the file for the rest of the run.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace romp {

class SqliteStore final : public KeyValueStore {
 public:
  // File name of the store inside Paths::GameDataDir().
  static constexpr const char* kFileName = "store.sqlite3";

  // Opens or creates the store file, creating its folder when missing.
  explicit SqliteStore(std::filesystem::path file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Paths::GameDataDir()/store.sqlite3.
  static std::filesystem::path DefaultPath();
  // The game's store at DefaultPath().
  static std::unique_ptr<KeyValueStore> OpenDefault();

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

  // The file this store was asked to use.
  const std::filesystem::path& FilePath() const { return path_; }
  std::string PersistenceProblem() const override { return problem_; }

  // True when the file could not be used and nothing saved will outlast this run.
  bool InMemory() const { return inMemory_; }
  // True when the file was read but may not be changed: saves stay pending and reach no disk.
  bool ReadOnly() const { return readOnly_; }
  // True when a read of the file failed: like ReadOnly from then on, so what could not be read is kept.
  bool WritesHeld() const { return writesHeld_; }
  // Where a damaged file found at open was moved; empty when none was.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
  // True when a write is waiting for Save.
  bool HasPending() const { return clearPending_ || !pending_.empty(); }
  // The last try before the run ends: saves what is pending. False when something that this store
  // should keep is still not on disk (see LastSaveError); a store that could keep nothing from the
  // start (in memory, read-only) has nothing to lose here.
  bool Flush();
  // Why the last save failed, as SQLite put it; empty after one that went through.
  const std::string& LastSaveError() const { return lastSaveError_; }

 private:
  struct OpenFailure {
    int code = 0;  // SQLite result code
    std::string message;
    bool damage = false;  // the file opened and its contents proved unusable
  };

  std::optional<OpenFailure> Open(const std::string& target, bool readOnly);
  void Close();
  // reason: the log line's start; problem: the short form for PersistenceProblem().
  void OpenInMemory(const std::string& reason, const std::string& problem);
  // Committed value of the key from the database; nullopt when absent or unreadable.
  std::optional<std::string> Query(const std::string& key) const;
  void ReportFailure(const char* action, int code, const std::string& message) const;
  void HoldWrites(const std::string& message) const;

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  bool inMemory_ = false;
  bool readOnly_ = false;
  mutable bool writesHeld_ = false;  // set by a failed read, which is const
  mutable std::string problem_;
  std::string lastSaveError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::map<std::string, std::optional<std::string>> pending_;  // nullopt: delete
  bool clearPending_ = false;                                  // DeleteAll before the pending writes
  mutable std::set<std::string> reported_;                     // failure kinds already logged
};

}  // namespace romp
