#include "engine/platform/Settings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Paths.h"

namespace romp {
namespace {

using Json = nlohmann::json;

bool MsaaAllowed(double n) {
  return n == 0 || n == 1 || n == 2 || n == 4 || n == 8 || n == 16;
}
bool FrameRateAllowed(double n) {
  return n == 0 || (n >= 10 && n <= 1000);
}

// What a numeric setting accepts, for the check and for the log line.
struct Rule {
  double min, max;
  const char* says;                   // the accepted values, as the log line gives them
  bool (*allowed)(double) = nullptr;  // further limits inside [min, max]
  bool Accepts(double n) const { return n >= min && n <= max && (!allowed || allowed(n)); }
};

// Every setting with its rule, in the file's order. The visitor gets (key, field, rule); booleans get
// a null rule.
template <class S, class V>
void Fields(S& s, V&& v) {
  static constexpr Rule kWindowSide{64, 16384, "64 to 16384"};
  static constexpr Rule kFrameRate{0, 1000, "0 or 10 to 1000", FrameRateAllowed};
  static constexpr Rule kMsaa{0, 16, "0, 1, 2, 4, 8 or 16", MsaaAllowed};
  static constexpr Rule kSensitivity{0.05, 20, "0.05 to 20"};
  static constexpr Rule kVolume{0, 1, "0 to 1"};
  v("windowWidth", s.windowWidth, &kWindowSide);
  v("windowHeight", s.windowHeight, &kWindowSide);
  v("fullscreen", s.fullscreen, nullptr);
  v("vsync", s.vsync, nullptr);
  v("frameRateCap", s.frameRateCap, &kFrameRate);
  v("msaaSamples", s.msaaSamples, &kMsaa);
  v("mouseSensitivity", s.mouseSensitivity, &kSensitivity);
  v("invertY", s.invertY, nullptr);
  v("touchMode", s.touchMode, nullptr);
  v("touchSensitivity", s.touchSensitivity, &kSensitivity);
  v("mouseAsTouch", s.mouseAsTouch, nullptr);
  v("noAds", s.noAds, nullptr);
  v("masterVolume", s.masterVolume, &kVolume);
  v("musicVolume", s.musicVolume, &kVolume);
  v("effectsVolume", s.effectsVolume, &kVolume);
}

// A JSON value as short text for a log line.
std::string Shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kShown = 40;
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

template <class T>
std::string DefaultText(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else {
    // The shortest text that reads back as the value: 0.8, not 0.800000011920929.
    char text[32];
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

bool Settings::IsAdUnitId(std::string_view text) {
  if (text.empty() || text.size() > 200) return false;
  const size_t slash = text.find('/');
  if (slash == 0 || slash == std::string_view::npos || slash + 1 == text.size()) return false;
  if (text.find('/', slash + 1) != std::string_view::npos) return false;
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

Settings Settings::Parse(std::string_view text, const std::string& source) {
  Settings settings;
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Warning("settings file " + source + " is not a JSON object; using the defaults");
    return settings;
  }
  const Settings defaults;
  Fields(settings, [&](const char* key, auto& field, const Rule* rule) {
    using T = std::decay_t<decltype(field)>;
    const auto it = j.find(key);
    if (it == j.end()) return;
    const std::string setting = "settings file " + source + ": " + key + " " + Shown(*it);
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) {
        field = it->template get<bool>();
      } else {
        Log::Warning(setting + " is not true or false; using " + DefaultText(field));
      }
    } else {
      // Checked as a double before any conversion: a number that does not fit T must never be cast.
      const double n = it->is_number() ? it->template get<double>() : NAN;
      const bool whole = std::is_integral_v<T> ? std::floor(n) == n : true;
      if (std::isfinite(n) && whole && rule->Accepts(n)) {
        field = static_cast<T>(n);
      } else {
        Log::Warning(setting + " is out of range (" + rule->says + "); using " + DefaultText(field));
      }
    }
  });
  if (const auto units = j.find("adUnits"); units != j.end()) {
    if (!units->is_object()) {
      Log::Warning("settings file " + source + ": adUnits is not an object; using the shipped identifiers");
    } else {
      for (const auto& [placement, id] : units->items()) {
        if (id.is_string() && IsAdUnitId(id.get_ref<const std::string&>())) {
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

void Settings::Load(const std::string& path) {
  DataFile file = ReadDataFile(path);
  if (!file) {
    if (!file.missing) Log::Warning("cannot read the settings file " + file.error + "; using the defaults");
    Get() = Settings();
    return;
  }
  Get() = Parse(file.bytes, path);
}

std::vector<std::string> Settings::OutOfRange() const {
  std::vector<std::string> out;
  Fields(*this, [&](const char* key, const auto& field, const Rule* rule) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (!std::is_same_v<T, bool>) {
      if (!std::isfinite(double(field)) || !rule->Accepts(double(field))) out.push_back(key);
    }
  });
  for (const auto& [placement, id] : adUnits) {
    if (!IsAdUnitId(id)) out.push_back("adUnits." + placement);
  }
  return out;
}

std::string Settings::AdUnitId(const std::string& placement, const std::string& shipped) const {
  const auto it = adUnits.find(placement);
  return it != adUnits.end() ? it->second : shipped;
}

std::string Settings::ToText(const Settings& settings) {
  nlohmann::ordered_json j;
  Fields(settings, [&](const char* key, const auto& field, const Rule*) { j[key] = field; });
  if (!settings.adUnits.empty()) j["adUnits"] = settings.adUnits;
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool Settings::Save(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path);
  if (!out) return false;
  out << ToText(Get());
  return static_cast<bool>(out);
}

}  // namespace romp
