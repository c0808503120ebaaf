#include "game/session/SaveDataRepair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/storage/Json.h"
#include "engine/ui/Utf8.h"

namespace romp {
namespace {

// Ids in the repairs' line are shown this far: long enough to tell one from another.
constexpr size_t kShown = 60;

std::string Quoted(const std::string& id) {
  return QuotedForLog(id, kShown);
}

// Brings each integer field's number in the stored JSON into the field's range before the record is
// read, where the reader would refuse it and with it the whole record.
class CountClamp {
 public:
  CountClamp(OrderedJson& object, std::vector<std::string>& repairs) : object_(object), repairs_(repairs) {}

  template <class F>
  void operator()(std::string_view key, F&) {
    if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) Clamp<F>(key);
  }

 private:
  template <class T>
  void Clamp(std::string_view key) {
    const auto it = object_.find(std::string(key));
    if (it == object_.end() || !it->is_number()) return;
    constexpr T kMax = std::numeric_limits<T>::max();
    T count = 0;
    if (it->is_number_unsigned()) {
      if (it->template get<uint64_t>() <= static_cast<uint64_t>(kMax)) return;
      count = kMax;
    } else if (it->is_number_integer()) {
      const int64_t value = it->template get<int64_t>();
      // A negative count that fits is the rules' to repair, with the others.
      if (std::in_range<T>(value)) return;
      count = value < 0 ? 0 : kMax;
    } else {
      const double whole = std::trunc(it->template get<double>());
      count = whole >= static_cast<double>(kMax) ? kMax : whole <= 0 ? 0 : static_cast<T>(whole);
    }
    repairs_.push_back(std::string(key) + " " + it->dump() + " became " + std::to_string(count));
    *it = count;
  }

  OrderedJson& object_;
  std::vector<std::string>& repairs_;
};

}  // namespace

std::string QuotedForLog(const std::string& text, size_t maxCharacters) {
  // Never more than 4 bytes a character: decoding this much is enough to know whether there are more.
  const std::u32string start = Utf8::Decode(std::string_view(text).substr(0, 4 * (maxCharacters + 1)));
  const bool cut = start.size() > maxCharacters;
  const std::string kept = cut ? Utf8::Encode(std::u32string_view(start).substr(0, maxCharacters)) : text;
  return OrderedJson(kept).dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + (cut ? "..." : "");
}

std::string NamedFew(const std::vector<std::string>& first, size_t total, size_t maxCharacters) {
  std::string named;
  for (const std::string& text : first)
    named += (named.empty() ? "" : ", ") + QuotedForLog(text, maxCharacters);
  if (total > first.size()) named += " and " + std::to_string(total - first.size()) + " more";
  return named;
}

Result<StoredRecord> ReadStoredRecord(std::string_view text, const SaveData& starting) {
  StoredRecord stored;
  Result<OrderedJson> parsed = ParseJson(text);
  if (!parsed) return Fail(parsed.Error());
  OrderedJson& json = *parsed;
  if (json.is_object()) {
    CountClamp clamp(json, stored.repairs);
    stored.record.Fields(clamp);
  }
  if (Result<void> read = FromJsonValue(json, stored.record); !read) return Fail(read.Error());
  for (std::string& repair : RepairSaveData(stored.record, starting))
    stored.repairs.push_back(std::move(repair));
  return stored;
}

std::vector<std::string> RepairSaveData(SaveData& record, const SaveData& starting) {
  std::vector<std::string> repairs;
  const std::pair<const char*, int32_t*> counters[] = {{"coins", &record.coins},
                                                       {"gems", &record.gems},
                                                       {"trophies", &record.trophies},
                                                       {"crowns", &record.crowns}};
  for (const auto& [name, value] : counters) {
    if (*value >= 0) continue;
    repairs.push_back(std::string(name) + " " + std::to_string(*value) + " became 0");
    *value = 0;
  }

  std::set<std::string> seen;
  std::vector<std::string> once;
  // One phrase for them all, naming a few: a record with thousands of repeats stays one short line.
  constexpr size_t kNamed = 3;
  size_t repeats = 0;
  std::vector<std::string> named;
  for (std::string& id : record.unlockedSkins) {
    if (seen.insert(id).second) {
      once.push_back(std::move(id));
    } else if (++repeats <= kNamed) {
      named.push_back(id);
    }
  }
  record.unlockedSkins = std::move(once);
  if (repeats == 1) {
    repairs.push_back("skin " + Quoted(named.front()) + " was owned twice");
  } else if (repeats > 1) {
    repairs.push_back(std::to_string(repeats) + " skins were owned more than once (" +
                      NamedFew(named, repeats, kShown) + ")");
  }

  if (record.unlockedSkins.empty() && !starting.unlockedSkins.empty()) {
    record.unlockedSkins = starting.unlockedSkins;
    repairs.push_back("no skin was owned; the starting skins are back");
  }
  const auto& owned = record.unlockedSkins;
  if (!owned.empty() && std::find(owned.begin(), owned.end(), record.currentSkin) == owned.end()) {
    repairs.push_back("the worn skin " + Quoted(record.currentSkin) + " was not owned; " +
                      Quoted(owned.front()) + " is worn instead");
    record.currentSkin = owned.front();
  }
  return repairs;
}

}  // namespace romp
