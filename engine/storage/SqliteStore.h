#pragma once
// The key-value store on an SQLite file: one table kv(key, value), one transaction per Save, synced
// to disk before Save returns.
//
// Opening never fails. A file that is not a usable store (not a database, damaged, wrong schema, or
// that cannot be opened) is renamed to "<name>.damaged-YYYYMMDD-HHMMSS[-N]", never overwritten nor
// deleted, and an empty store starts at the original path. If that is impossible too (a read-only or
// missing folder, a file locked by another program) the store lives in memory for this run. Each of
// these is said once in the log.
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
  // True when the file could not be used and nothing saved will outlast this run.
  bool InMemory() const { return inMemory_; }
  // Where a damaged file found at open was moved; empty when none was.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
  // True when a write is waiting for Save.
  bool HasPending() const { return clearPending_ || !pending_.empty(); }

 private:
  struct OpenFailure {
    int code = 0;  // SQLite result code
    std::string message;
  };

  std::optional<OpenFailure> Open(const std::string& target);
  void Close();
  void OpenInMemory(const std::string& reason);
  // Committed value of the key from the database; nullopt when absent or unreadable.
  std::optional<std::string> Query(const std::string& key) const;
  void ReportFailure(const char* action, int code, const std::string& message) const;

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  bool inMemory_ = false;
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
