#pragma once
// Settings that are not progress: window, sound, controls, and the advertisement unit identifiers of
// the build. Kept in $XDG_CONFIG_HOME/romp/settings.json; a missing file means the defaults. Every value
// is checked as it is read: one of the wrong type or out of its range is replaced by its default, with
// one log line naming it, and a file that cannot be read or is not JSON gives the defaults with one line.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

struct Settings {
  int windowWidth = 1280;  // window size in screen points, 64..16384
  int windowHeight = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frameRateCap = 0;           // frames per second, 10..1000; 0 = the display's refresh rate
  int msaaSamples = 4;            // 0 (off), 1, 2, 4, 8 or 16
  float mouseSensitivity = 1.0f;  // scale of "Mouse X" / "Mouse Y", 0.05..20
  bool invertY = false;
  bool touchMode = false;         // on-screen joystick and jump button
  float touchSensitivity = 1.0f;  // scale of camera swipes, 0.05..20; at 1 a full-width swipe is half a turn
  bool mouseAsTouch = false;      // the mouse also produces touches
  bool noAds = false;             // no advertisement ever fills: offers of one do nothing, no interstitial plays
  float masterVolume = 1.0f;      // 0..1
  float musicVolume = 0.8f;
  float effectsVolume = 1.0f;
  // Advertisement unit identifiers ("account/unit") by placement name, overriding the ones the game
  // ships with; the file's "adUnits" object. Only the entries the file gives are here.
  std::map<std::string, std::string> adUnits;

  static Settings& Get();
  // Reads the file into Get(), from the defaults.
  static void Load(const std::string& path);
  // The settings that a file's text gives, from the defaults; source names the file in the log lines.
  static Settings Parse(std::string_view text, const std::string& source);
  // The file's text for these settings (what Save writes).
  static std::string ToText(const Settings& settings);
  static bool Save(const std::string& path);
  static std::string DefaultPath();

  // The names of the values out of their ranges (none for settings that Parse gave).
  std::vector<std::string> OutOfRange() const;
  // The identifier for a placement: the file's when it gave one, else the shipped one.
  std::string AdUnitId(const std::string& placement, const std::string& shipped) const;
  // Whether text has the form of an ad unit identifier: an account and a unit joined by one slash,
  // neither empty, no blanks or control characters, at most 200 bytes.
  static bool IsAdUnitId(std::string_view text);

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace romp
