#pragma once
// Settings that are not progress: window, sound, controls, and the advertisement unit identifiers of
// the build. Kept in $XDG_CONFIG_HOME/romp/settings.json; a missing file means the defaults. Every value
// is checked as it is read: one of the wrong type or out of its range is replaced by its default, with
// one log line naming it, and a file that cannot be read or is not JSON gives the defaults with one line.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

struct Settings {
  // The language of the texts: the system's, or one column of the table whatever the system says.
  enum class Language { System, Default, Spanish };
  // The name labels over the characters: every one, the player's and the few nearest, or none.
  enum class NameTags { All, Nearby, Off };
  static constexpr int kDisplayFrameRate = 0;     // frameRateCap: the display's refresh rate
  static constexpr int kUnlimitedFrameRate = -1;  // frameRateCap: as fast as the machine draws

  int windowWidth = 1280;  // window size in screen points, 64..16384
  int windowHeight = 720;
  bool fullscreen = false;
  bool vsync = true;              // the swap waits for the display while the cap is the display's rate
  int frameRateCap = 0;           // frames per second, 10..1000, or kDisplayFrameRate / kUnlimitedFrameRate
  int msaaSamples = 4;            // 0 (off), 1, 2, 4, 8 or 16
  float mouseSensitivity = 1.0f;  // scale of "Mouse X" / "Mouse Y" from the mouse, 0.05..20
  float stickSensitivity = 1.0f;  // scale of the same from a controller's right stick, 0.05..20
  bool invertY = false;           // vertical look upside down, for mouse, stick and swipes alike
  Language language = Language::System;
  bool touchMode = false;         // on-screen joystick and jump button
  float touchSensitivity = 1.0f;  // scale of camera swipes, 0.05..20; at 1 a full-width swipe is half a turn
  bool mouseAsTouch = false;      // the mouse also produces touches
  bool noAds = false;         // no advertisement ever fills: offers of one do nothing, no interstitial plays
  bool ownCoursesInDraw = false;  // tournaments also draw the player's own courses that are ready
  float masterVolume = 1.0f;  // 0..1
  float musicVolume = 0.8f;
  float effectsVolume = 1.0f;
  bool reduceMotion = false;  // no camera shake, no other shake or flash that only decorates
  NameTags nameTags = NameTags::All;
  // Advertisement unit identifiers ("account/unit") by placement name, overriding the ones the game
  // ships with; the file's "adUnits" object. Only the entries the file gives are here.
  std::map<std::string, std::string> adUnits;

  static Settings& Get();
  // Reads the file into Get(), from the defaults. A damaged file (not JSON as a whole, cut short, or
  // edited by hand into something else) is kept once beside itself as settings.damaged-<time>.json.
  static void Load(const std::string& path);
  // The settings that a file's text gives, from the defaults; source names the file in the log lines.
  // Text that is not JSON as a whole is read line by line as the game writes it, one "key": value a
  // line, and every setting found that way is kept; damaged (when given) says that happened.
  static Settings Parse(std::string_view text, const std::string& source, bool* damaged = nullptr);
  // The file's text for these settings (what Save writes).
  static std::string ToText(const Settings& settings);
  static bool Save(const std::string& path);
  static std::string DefaultPath();
  // The file a settings page saves to (the program sets it after Load; tests leave it unset, so they
  // never write the player's file). adjust edits the copy that is written: a value given for this
  // run only goes back to what the file had.
  static void SetFile(const std::string& path, std::function<void(Settings&)> adjust = nullptr);
  // Writes Get() to that file; true when it was written, false without a file or when writing failed
  // (said in one line, once).
  static bool SaveToFile();

  // Tells the listeners that Get() has changed (a settings page, a window key) so that they apply it
  // at once. Listeners run in the order they started listening, on the caller's thread.
  static void Changed();
  // Counts the calls of Changed(), for whoever checks once a frame rather than listening.
  static uint64_t Revision();
  // Keeps a listener while it lives; move-only.
  class Listener {
   public:
    Listener() = default;
    explicit Listener(std::function<void(const Settings&)> onChange);
    Listener(Listener&& other) noexcept;
    Listener& operator=(Listener&& other) noexcept;
    ~Listener();

   private:
    uint64_t id_ = 0;
  };
  // The language setting's text in the file ("system", "default", "spanish").
  static std::string_view LanguageName(Language language);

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
