#include "engine/platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace romp {
namespace {

template <class V>
void Fields(Settings& s, V&& v) {
  v("windowWidth", s.windowWidth);
  v("windowHeight", s.windowHeight);
  v("fullscreen", s.fullscreen);
  v("vsync", s.vsync);
  v("frameRateCap", s.frameRateCap);
  v("msaaSamples", s.msaaSamples);
  v("mouseSensitivity", s.mouseSensitivity);
  v("invertY", s.invertY);
  v("touchMode", s.touchMode);
  v("mouseAsTouch", s.mouseAsTouch);
  v("masterVolume", s.masterVolume);
  v("musicVolume", s.musicVolume);
  v("effectsVolume", s.effectsVolume);
}

}  // namespace

Settings& Settings::Get() {
  static Settings settings;
  return settings;
}

std::string Settings::DefaultPath() {
  return (Paths::GameConfigDir() / "settings.json").string();
}

void Settings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) {
    Log::Warning("settings file " + path + " is not readable JSON; using the defaults");
    return;
  }
  Fields(Get(), [&](const char* key, auto& field) {
    using T = std::decay_t<decltype(field)>;
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) field = it->template get<bool>();
    } else {
      if (it->is_number()) field = it->template get<T>();
    }
  });
}

bool Settings::Save(const std::string& path) {
  nlohmann::ordered_json j;
  Fields(Get(), [&](const char* key, auto& field) { j[key] = field; });
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path);
  if (!out) return false;
  out << j.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace romp
