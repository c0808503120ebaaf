#pragma once
// A key-value store kept in memory, for tests: it follows the same staging rules as the file store and
// lets a test see what a Save actually committed.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace romp {

class MemoryStore final : public KeyValueStore {
 public:
  using Map = std::map<std::string, std::string>;

  MemoryStore() = default;
  // Starts with these contents already committed, as if reopened after an earlier run saved them.
  explicit MemoryStore(Map committed);

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

  // Number of Save calls so far, including ones with nothing pending.
  std::size_t SavedCount() const { return savedCount_; }
  // The committed contents: what a reopened store would see.
  const Map& Snapshot() const { return committed_; }
  // True when a write is waiting for Save.
  bool HasPending() const { return clearPending_ || !pending_.empty(); }

 private:
  const std::string* Find(const std::string& key) const;

  Map committed_;
  std::map<std::string, std::optional<std::string>> pending_;  // nullopt: delete
  bool clearPending_ = false;                                  // DeleteAll before the pending writes
  std::size_t savedCount_ = 0;
};

}  // namespace romp
