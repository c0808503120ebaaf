#pragma once
// The device's key-value store: text values under text keys, kept between runs.
//
// Writes are staged: SetString, DeleteKey and DeleteAll change what the store's own reads return at
// once, but reach persistent storage only at the next Save, all of them together. Writes still pending
// when the store is destroyed are dropped. Keys and values are arbitrary byte strings (UTF-8 in
// practice) and come back exactly as given. A store is used from one thread.
#include <string>

namespace romp {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // True when the key has a value, pending writes included.
  virtual bool HasKey(const std::string& key) const = 0;
  // The key's value, pending writes included; fallback when the key has none.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  // Gives the key this value (pending until Save).
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Removes the key and its value, if any (pending until Save).
  virtual void DeleteKey(const std::string& key) = 0;
  // Removes every key (pending until Save).
  virtual void DeleteAll() = 0;
  // Writes every pending change as one unit; when it returns without trouble the changes survive a
  // crash or power loss. Failures are reported in the log, never thrown; the changes then stay
  // pending and the next Save tries again.
  virtual void Save() = 0;

  // Empty while saves reach persistent storage; otherwise a short reason why they do not (the store
  // could not be opened, is read-only, or the last Save failed), for a notice the player can see.
  virtual std::string PersistenceProblem() const { return {}; }
};

}  // namespace romp
