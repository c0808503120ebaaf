/*
 * Checks a record in a fixed order: negative counters, repeated skins, an empty skin list, then
 * the worn skin. The worn skin comes last because its replacement is taken from the finished list.
 * SaveManager keeps the original text when the returned list is not empty.
 */
#include "game/session/SaveDataRepair.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/storage/Json.h"

namespace romp {
namespace {

// An identifier as it goes into the one log line: quoted and escaped, so a stray line break or a huge
// text from a damaged record cannot spread the line.
std::string Quoted(const std::string& id) {
  constexpr size_t kShown = 60;
  // Cutting at 60 bytes can split a UTF-8 character; the replace handler substitutes the broken
  // bytes where dump would otherwise throw.
  const std::string shown =
      OrderedJson(id.substr(0, kShown)).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  return id.size() > kShown ? shown + "..." : shown;
}

}  // namespace

std::vector<std::string> RepairSaveData(SaveData& record, const SaveData& starting) {
  std::vector<std::string> repairs;
  const std::pair<const char*, int32_t*> counters[] = {{"coins", &record.coins},
                                                       {"gems", &record.gems},
                                                       {"trophies", &record.trophies},
                                                       {"crowns", &record.crowns}};
  for (const auto& [name, value] : counters) {
    if (*value >= 0) continue;
    // Built before the reset because it quotes the old value: "coins -5 became 0".
    repairs.push_back(std::string(name) + " " + std::to_string(*value) + " became 0");
    *value = 0;
  }

  std::set<std::string> seen;
  std::vector<std::string> once;
  for (std::string& id : record.unlockedSkins) {
    // The set holds its own copy, so moving id out is harmless. First occurrences keep their
    // order: a, b, a becomes a, b.
    if (seen.insert(id).second) {
      once.push_back(std::move(id));
    } else {
      repairs.push_back("skin " + Quoted(id) + " was owned twice");
    }
  }
  record.unlockedSkins = std::move(once);

  if (record.unlockedSkins.empty() && !starting.unlockedSkins.empty()) {
    record.unlockedSkins = starting.unlockedSkins;
    repairs.push_back("no skin was owned; the starting skins are back");
  }
  const auto& owned = record.unlockedSkins;
  // Still empty only if starting has no skins either; front() would then be invalid, so
  // currentSkin stays unchanged.
  if (!owned.empty() && std::find(owned.begin(), owned.end(), record.currentSkin) == owned.end()) {
    repairs.push_back("the worn skin " + Quoted(record.currentSkin) + " was not owned; " +
                      Quoted(owned.front()) + " is worn instead");
    record.currentSkin = owned.front();
  }
  return repairs;
}

}  // namespace romp
