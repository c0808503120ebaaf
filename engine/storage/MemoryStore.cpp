/*
 * Layers staged writes over a committed map. Reads go through Find, which consults the staged
 * layer first, and Save folds that layer into the committed one.
 */
#include "engine/storage/MemoryStore.h"

#include <utility>

namespace romp {

MemoryStore::MemoryStore(Map committed) : committed_(std::move(committed)) {}

const std::string* MemoryStore::Find(const std::string& key) const {
  // A staged delete ends the search here with null, so it hides any committed value.
  if (auto it = pending_.find(key); it != pending_.end()) return it->second ? &*it->second : nullptr;
  if (clearPending_) return nullptr;
  auto it = committed_.find(key);
  return it != committed_.end() ? &it->second : nullptr;
}

bool MemoryStore::HasKey(const std::string& key) const {
  return Find(key) != nullptr;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  const std::string* value = Find(key);
  return value ? *value : fallback;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
  pending_[key] = value;
}

void MemoryStore::DeleteKey(const std::string& key) {
  pending_[key] = std::nullopt;
}

void MemoryStore::DeleteAll() {
  pending_.clear();
  clearPending_ = true;
}

void MemoryStore::Save() {
  ++savedCount_;
  // The clear must precede the replay: after DeleteAll and then SetString("a", "1"), the other
  // order would erase the new "a" too.
  if (clearPending_) committed_.clear();
  for (auto& [key, value] : pending_) {
    if (value) {
      committed_[key] = std::move(*value);
    } else {
      committed_.erase(key);
    }
  }
  pending_.clear();
  clearPending_ = false;
}

}  // namespace romp
