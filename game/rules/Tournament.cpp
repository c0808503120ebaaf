/*
 * Keeps the roster and the round results in entry order; both id lookups scan the roster and
 * report a missing id instead of failing.
 */
#include "game/rules/Tournament.h"

#include <algorithm>
#include <utility>

namespace romp {

const Profile& Tournament::Enter(std::string name, int32_t skin) {
  profiles_.push_back(Profile{std::move(name), skin, nextId_++});
  // The reference points into the vector, so a later Enter, Eliminate or Clear can invalidate it;
  // copy the profile to keep it.
  return profiles_.back();
}

const Profile* Tournament::Find(int32_t id) const {
  const auto it =
      std::find_if(profiles_.begin(), profiles_.end(), [id](const Profile& p) { return p.id == id; });
  return it == profiles_.end() ? nullptr : &*it;
}

bool Tournament::Eliminate(int32_t id) {
  const auto it =
      std::find_if(profiles_.begin(), profiles_.end(), [id](const Profile& p) { return p.id == id; });
  if (it == profiles_.end()) return false;
  profiles_.erase(it);
  return true;
}

void Tournament::Record(const LevelResult& result) {
  results_.push_back(result);
}

bool Tournament::IsWon() const {
  // The empty test must come first, as back() needs an element.
  return !results_.empty() && results_.back().result == LevelResult::Result::Win &&
         IsFinal(results_.back().levelInfo.type);
}

void Tournament::Clear() {
  profiles_.clear();
  results_.clear();
}

}  // namespace romp
