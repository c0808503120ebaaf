/*
 * Reads, checks, shares and writes the player's settings as a JSON file. One list, Fields, ties a
 * key to its field and rule; ParseText, OutOfRange and ToText walk it with their own visitors, so
 * reading, checking and writing agree. ParseText starts from the defaults and takes over accepted
 * values, going through Salvage when the text does not parse. Load puts the result in the shared
 * object behind Get without calling Changed, which raises the revision and runs the listeners.
 * SaveToFile needs a path from SetFile first. The shared state has no lock, so keep its use to one
 * thread.
 */
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StorageSync.h"
#include "engine/storage/Json.h"

namespace romp {
namespace {

using Json = nlohmann::json;

bool MsaaAllowed(double n) {
  return n == 0 || n == 1 || n == 2 || n == 4 || n == 8 || n == 16;
}
// Narrows the rule's plain range: 5 lies between -1 and 1000 but is refused here, while 10 passes.
bool FrameRateAllowed(double n) {
  return n == Settings::kUnlimitedFrameRate || n == Settings::kDisplayFrameRate || (n >= 10 && n <= 1000);
}

// The position in the array is the enumeration's number, so the order must match the enumeration,
// and a new name also needs a higher max in its rule in Fields.
constexpr const char* kLanguageNames[] = {"system", "default", "spanish"};
constexpr const char* kNameTagNames[] = {"all", "nearby", "off"};

// What a numeric or named setting accepts, for the check and for the log line.
struct Rule {
  double min, max;
  const char* says;                    // the accepted values, as the log line gives them
  bool (*allowed)(double) = nullptr;   // further limits inside [min, max]
  const char* const* names = nullptr;  // an enumeration's values in the file, by their number
  // Both ends are included. NaN fails the comparisons and is refused before allowed is asked.
  bool Accepts(double n) const { return n >= min && n <= max && (!allowed || allowed(n)); }
};

// Every setting with its rule, in the file's order. The visitor gets (key, field, rule); booleans get
// a null rule.
template <class S, class V>
void Fields(S& s, V&& v) {
  // The rules are static because visitors get pointers to them. S may be const or not, so one list
  // serves both the visitor that fills fields and those that only read them.
  static constexpr Rule kWindowSide{64, 16384, "64 to 16384"};
  static constexpr Rule kFrameRate{-1, 1000, "-1 (unlimited), 0 (the display's rate) or 10 to 1000",
                                   FrameRateAllowed};
  static constexpr Rule kMsaa{0, 16, "0, 1, 2, 4, 8 or 16", MsaaAllowed};
  static constexpr Rule kSensitivity{0.05, 20, "0.05 to 20"};
  static constexpr Rule kVolume{0, 1, "0 to 1"};
  static constexpr Rule kLanguage{0, 2, "\"system\", \"default\" or \"spanish\"", nullptr, kLanguageNames};
  static constexpr Rule kNameTags{0, 2, "\"all\", \"nearby\" or \"off\"", nullptr, kNameTagNames};
  // A setting added here is read, checked and saved with no other change in this code. Numbers and
  // enumerations need a rule, since the visitors use it without a null test; only booleans may
  // pass null.
  v("windowWidth", s.windowWidth, &kWindowSide);
  v("windowHeight", s.windowHeight, &kWindowSide);
  v("fullscreen", s.fullscreen, nullptr);
  v("vsync", s.vsync, nullptr);
  v("frameRateCap", s.frameRateCap, &kFrameRate);
  v("msaaSamples", s.msaaSamples, &kMsaa);
  v("mouseSensitivity", s.mouseSensitivity, &kSensitivity);
  v("stickSensitivity", s.stickSensitivity, &kSensitivity);
  v("invertY", s.invertY, nullptr);
  v("language", s.language, &kLanguage);
  v("touchMode", s.touchMode, nullptr);
  v("touchSensitivity", s.touchSensitivity, &kSensitivity);
  v("mouseAsTouch", s.mouseAsTouch, nullptr);
  v("noAds", s.noAds, nullptr);
  v("ownCoursesInDraw", s.ownCoursesInDraw, nullptr);
  v("masterVolume", s.masterVolume, &kVolume);
  v("musicVolume", s.musicVolume, &kVolume);
  v("effectsVolume", s.effectsVolume, &kVolume);
  v("reduceMotion", s.reduceMotion, nullptr);
  v("nameTags", s.nameTags, &kNameTags);
}

// A JSON value as short text for a log line.
std::string Shown(const Json& value) {
  // The replace handler keeps dump from throwing on broken UTF-8. The result is at most 43 bytes:
  // 40 of the value and three dots.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kShown = 40;
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// Called for a refused value, while the field still holds its default, so the text shows what
// stays in force.
template <class T>
std::string DefaultText(T value, const Rule* rule) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    return std::string("\"") + rule->names[static_cast<int>(value)] + "\"";
  } else {
    // The shortest text that reads back as the value: 0.8, not 0.800000011920929.
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
  }
}

}  // namespace

Settings& Settings::Get() {
  static Settings settings;
  return settings;
}

std::string Settings::DefaultPath() {
  return (Paths::GameConfigDir() / "settings.json").string();
}

// Wants exactly one slash with text on both sides: "a/b" passes, while "/b", "a/" and "a/b/c"
// fail.
bool Settings::IsAdUnitId(std::string_view text) {
  if (text.empty() || text.size() > 200) return false;
  const size_t slash = text.find('/');
  if (slash == 0 || slash == std::string_view::npos || slash + 1 == text.size()) return false;
  if (text.find('/', slash + 1) != std::string_view::npos) return false;
  // Read as unsigned so that bytes of 0x80 and above pass; as negative chars they would count as
  // below a space and be refused.
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

namespace {

// The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return t;
}

// What a damaged file's lines still say: every `"key": value` line as the game writes the file (the
// values of one nested object on the lines between `"key": {` and `}`). firstBad is the first line that
// says nothing readable (0 when every line could be read).
Json Salvage(std::string_view text, int& firstBad) {
  Json out = Json::object();
  std::string nested;
  firstBad = 0;
  int number = 0;
  // The last line may lack a newline: end is then the text's size, and at becomes one more, which
  // ends the loop. Using <= gives empty text one pass too.
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++number;
    // The comma goes first, so that "}," closes a nested object just as "}" does.
    if (!line.empty() && line.back() == ',') line = Trim(line.substr(0, line.size() - 1));
    if (line.empty() || line == "{") continue;
    if (line == "}") {
      nested.clear();
      continue;
    }
    bool read = false;
    if (line.front() == '"') {
      // The first quote ends the key, escaped or not. For a key written "a\"b" the piece cut out
      // is no complete JSON string, so the line counts as unreadable.
      const size_t close = line.find('"', 1);
      // Searched from the closing quote, so a colon inside the key is not taken for the separator.
      const size_t colon = close == std::string_view::npos ? close : line.find(':', close);
      // The key read as JSON too: escapes undone, and no broken UTF-8 gets in.
      const Json name =
          close == std::string_view::npos ? Json() : Json::parse(line.substr(0, close + 1), nullptr, false);
      if (colon != std::string_view::npos && name.is_string() &&
          Trim(line.substr(close + 1, colon - close - 1)).empty()) {
        const std::string key = name.get<std::string>();
        const std::string_view value = Trim(line.substr(colon + 1));
        // One level of nesting is followed. A "{" met inside a nested object goes to the other
        // branch, which takes only plain values, and the line counts as unreadable.
        if (value == "{" && nested.empty()) {
          nested = key;
          out[key] = Json::object();
          read = true;
        } else {
          Json v = ParseOutsideJson<Json>(value);
          // An object or array given on one line is refused too. A key that appears twice keeps
          // its later value.
          if (!v.is_discarded() && !v.is_structured()) {
            (nested.empty() ? out[key] : out[nested][key]) = std::move(v);
            read = true;
          }
        }
      }
    }
    if (!read && firstBad == 0) firstBad = number;
  }
  return out;
}

// Parse with the damaged-file line left to the caller: damage is empty for a file read as a whole.
Settings ParseText(std::string_view text, const std::string& source, std::string& damage) {
  Settings settings;
  damage.clear();
  Json j = ParseOutsideJson<Json>(text);
  if (j.is_discarded()) {
    int firstBad = 0;
    j = Salvage(text, firstBad);
    int known = 0;
    Fields(settings, [&](const char* key, auto&, const Rule*) { known += j.contains(key) ? 1 : 0; });
    known += j.contains("adUnits") ? 1 : 0;
    const std::string_view body = Trim(text);
    // A bad line is the first reason given. If all lines read but the text stops after "vsync":
    // true, the missing brace makes it "cut short"; if only a comma between two lines is missing,
    // it is "not valid JSON".
    const std::string why = firstBad > 0 ? "line " + std::to_string(firstBad) + " cannot be read"
                            : body.empty() || body.back() != '}' ? "it is cut short"
                                                                 : "it is not valid JSON";
    damage = "settings file " + source + " is damaged (" + why + "); kept the " + std::to_string(known) +
             " setting" + (known == 1 ? "" : "s") + " it still gives, the rest are at their defaults";
  } else if (!j.is_object()) {
    // Damage stays empty here, so Load keeps no copy of such a file and Parse reports it as
    // undamaged.
    Log::Warning("settings file " + source + " is not a JSON object; using the defaults");
    return settings;
  }
  Fields(settings, [&](const char* key, auto& field, const Rule* rule) {
    using T = std::decay_t<decltype(field)>;
    // A missing key is no error: the field keeps its default without a log line, so files written
    // before a setting was added still load.
    const auto it = j.find(key);
    if (it == j.end()) return;
    const std::string setting = "settings file " + source + ": " + key + " " + Shown(*it);
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) {
        field = it->template get<bool>();
      } else {
        Log::Warning(setting + " is not true or false; using " + DefaultText(field, rule));
      }
    } else if constexpr (std::is_enum_v<T>) {
      // Anything but a string leaves name null, which skips the loop and ends in the warning.
      // Names must match exactly: "Spanish" is refused, "spanish" taken.
      const std::string* name = it->is_string() ? &it->template get_ref<const std::string&>() : nullptr;
      bool found = false;
      for (int n = static_cast<int>(rule->min); name && n <= static_cast<int>(rule->max); ++n) {
        if (*name == rule->names[n]) {
          field = static_cast<T>(n);
          found = true;
        }
      }
      if (!found)
        Log::Warning(setting + " is not one of " + rule->says + "; using " + DefaultText(field, rule));
    } else {
      // Checked as a double before any conversion: a number that does not fit T must never be cast.
      const double n = it->is_number() ? it->template get<double>() : NAN;
      // An integer field takes 1920.0 but not 1920.5. A value that is no number became NaN above
      // and is refused by isfinite.
      const bool whole = std::is_integral_v<T> ? std::floor(n) == n : true;
      if (std::isfinite(n) && whole && rule->Accepts(n)) {
        field = static_cast<T>(n);
      } else {
        Log::Warning(setting + " is out of range (" + rule->says + "); using " + DefaultText(field, rule));
      }
    }
  });
  if (const auto units = j.find("adUnits"); units != j.end()) {
    if (!units->is_object()) {
      Log::Warning("settings file " + source + ": adUnits is not an object; using the shipped identifiers");
    } else {
      for (const auto& [placement, id] : units->items()) {
        // Identifiers are judged one by one, so a bad one is skipped with a warning and the others
        // still count.
        if (id.is_string() && Settings::IsAdUnitId(id.get_ref<const std::string&>())) {
          settings.adUnits[placement] = id.get<std::string>();
        } else {
          Log::Warning("settings file " + source + ": adUnits." + Shown(Json(placement)) + " " + Shown(id) +
                       " is not an ad unit identifier (account/unit); using the shipped one");
        }
      }
    }
  }
  return settings;
}

// The bytes of a damaged settings file beside it under a free settings.damaged-<time>.json name, unless
// an earlier copy holds them already; the copy's path, or empty when it could not be written.
std::filesystem::path KeepDamaged(const std::filesystem::path& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path dir = path.parent_path();
  // For settings.json this gives "settings.damaged-", which both finds earlier copies and names
  // the new one.
  const std::string prefix = path.stem().string() + ".damaged-";
  std::error_code ec;
  // The error code overloads keep a folder that cannot be listed from throwing; the search then
  // ends and a new copy is tried.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const Result<std::string> kept = ReadDataFile(it->path());
    // Loading the same damaged file again finds its copy here, so repeated starts do not fill the
    // folder with duplicates.
    if (kept && *kept == bytes) return it->path();
  }
  const std::string stamp = LocalTimeStamp();
  // Tries the bare time stamp, then -1 up to -99, passing over names already taken.
  for (int n = 0; n < 100; ++n) {
    const fs::path target = dir / (prefix + stamp + (n > 0 ? "-" + std::to_string(n) : "") + ".json");
    if (fs::exists(target, ec)) continue;
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    // Flushing before the test brings out write errors still held back by the stream's buffer.
    if (out.flush()) return target;
    return {};
  }
  return {};
}

// The id ties an entry to its Listener handle. The handle can therefore move in memory without the
// entry having to change.
struct ListenerEntry {
  uint64_t id;
  std::function<void(const Settings&)> onChange;
};
std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}
// Starts at 1 because 0 marks a handle that owns no entry.
uint64_t gNextListener = 1;
uint64_t gRevision = 0;

}  // namespace

// Leaves the shared settings alone and writes nothing to disk. The damaged pointer may be null.
Settings Settings::Parse(std::string_view text, const std::string& source, bool* damaged) {
  std::string damage;
  Settings settings = ParseText(text, source, damage);
  if (!damage.empty()) Log::Warning(damage);
  if (damaged) *damaged = !damage.empty();
  return settings;
}

void Settings::Load(const std::string& path) {
  Result<std::string> file = ReadDataFile(path);
  if (!file) {
    // No file at all is normal on a first run, so it gives the defaults without a warning.
    if (file.ErrorCode() != ENOENT)
      Log::Warning("cannot read the settings file " + file.Error() + "; using the defaults");
    // Resets the shared object, so nothing from an earlier load or change survives a failed read.
    Get() = Settings();
    return;
  }
  std::string damage;
  Get() = ParseText(*file, path, damage);
  if (!damage.empty()) {
    // Written over at the next save: the player's own edits stay readable in the copy.
    const std::filesystem::path kept = KeepDamaged(path, *file);
    Log::Warning(damage + (kept.empty() ? "" : "; the damaged file is kept as " + kept.string()));
  }
}

void Settings::Changed() {
  // Raised before the listeners run, so one that asks for Revision sees the new number.
  ++gRevision;
  // A copy: a listener may start or stop listening while it runs.
  const std::vector<ListenerEntry> listeners = Listeners();
  for (const ListenerEntry& l : listeners) {
    const auto& live = Listeners();
    // An earlier listener may have removed this one, and what its callback refers to may be gone,
    // so the live list is asked before each call. One added during the run is first called at the
    // next change.
    const bool still =
        std::any_of(live.begin(), live.end(), [&](const ListenerEntry& e) { return e.id == l.id; });
    if (still) l.onChange(Get());
  }
}

uint64_t Settings::Revision() {
  return gRevision;
}

Settings::Listener::Listener(std::function<void(const Settings&)> onChange) : id_(gNextListener++) {
  Listeners().push_back({id_, std::move(onChange)});
}

// Only the id moves; the entry stays in the list. Zeroing the source keeps its destructor from
// removing the entry the new handle now owns.
Settings::Listener::Listener(Listener&& other) noexcept : id_(other.id_) {
  other.id_ = 0;
}

Settings::Listener& Settings::Listener::operator=(Listener&& other) noexcept {
  // The handle's own entry is removed before it takes the other's. Without this test, assigning a
  // handle to itself would end its registration.
  if (this != &other) {
    this->~Listener();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

Settings::Listener::~Listener() {
  if (id_ != 0) std::erase_if(Listeners(), [this](const ListenerEntry& e) { return e.id == id_; });
  id_ = 0;
}

std::string_view Settings::LanguageName(Language language) {
  // Indexes the table unchecked, so the language must be one of the values its rule accepts.
  return kLanguageNames[static_cast<int>(language)];
}

// Checks values that may have been set in code rather than read through ParseText. An empty list
// means that all rules hold; booleans have none and are passed over.
std::vector<std::string> Settings::OutOfRange() const {
  std::vector<std::string> out;
  Fields(*this, [&](const char* key, const auto& field, const Rule* rule) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_enum_v<T>) {
      if (!rule->Accepts(static_cast<int>(field))) out.push_back(key);
    } else if constexpr (!std::is_same_v<T, bool>) {
      if (!std::isfinite(double(field)) || !rule->Accepts(double(field))) out.push_back(key);
    }
  });
  for (const auto& [placement, id] : adUnits) {
    if (!IsAdUnitId(id)) out.push_back("adUnits." + placement);
  }
  return out;
}

std::string Settings::AdUnitId(const std::string& placement, const std::string& shipped) const {
  // The file's identifier wins over the shipped one, which is used when the placement has no
  // entry.
  const auto it = adUnits.find(placement);
  return it != adUnits.end() ? it->second : shipped;
}

std::string Settings::ToText(const Settings& settings) {
  // The ordered type keeps the order of Fields; plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json j;
  Fields(settings, [&](const char* key, const auto& field, const Rule* rule) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_enum_v<T>) {
      // Saved by name, so the number must be within the setting's rule before this is called.
      j[key] = rule->names[static_cast<int>(field)];
    } else {
      j[key] = field;
    }
  });
  // Left out when empty, so a file without identifiers of its own goes on using the shipped ones.
  if (!settings.adUnits.empty()) j["adUnits"] = settings.adUnits;
  // The indent puts one setting on each line, the layout Salvage relies on to recover a damaged
  // file.
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

namespace {

// The file is written whole beside itself, synced and renamed over the old one, as the store commits:
// a kill, a full disk or a failing write part-way leaves the old file as it was, never a cut one.
bool Write(const std::string& path, const Settings& settings) {
  // Reduces the result to yes or no; the error text is dropped here.
  return static_cast<bool>(ReplaceDataFile(path, Settings::ToText(settings)));
}

struct SettingsFile {
  std::string path;
  std::function<void(Settings&)> adjust;
};
SettingsFile& File() {
  static SettingsFile file;
  return file;
}

}  // namespace

// Writes the shared settings as they are; the adjust function given to SetFile is not applied.
bool Settings::Save(const std::string& path) {
  return Write(path, Get());
}

void Settings::SetFile(const std::string& path, std::function<void(Settings&)> adjust) {
  File() = {path, std::move(adjust)};
}

bool Settings::SaveToFile() {
  const SettingsFile& file = File();
  // Until SetFile has given a path, nothing is written and the answer is false, without a warning.
  if (file.path.empty()) return false;
  // Adjust works on a copy, so what it changes reaches the file but not the running game's
  // settings.
  Settings copy = Get();
  if (file.adjust) file.adjust(copy);
  if (Write(file.path, copy)) return true;
  Log::Once(LogLevel::Warning, "settings-save", "could not save the settings to " + file.path);
  return false;
}

}  // namespace romp
