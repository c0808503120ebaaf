#pragma once
// Settings that are not progress: window, sound, controls. Kept in $XDG_CONFIG_HOME/romp/settings.json;
// a missing or unreadable file means the defaults.
#include <string>

namespace romp {

struct Settings {
  int windowWidth = 1280;  // window size in screen points
  int windowHeight = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frameRateCap = 0;  // frames per second; 0 = the display's refresh rate
  int msaaSamples = 4;
  float mouseSensitivity = 1.0f;  // scale of "Mouse X" / "Mouse Y"
  bool invertY = false;
  bool touchMode = false;     // on-screen joystick and jump button
  bool mouseAsTouch = false;  // the mouse also produces touches
  float masterVolume = 1.0f;  // 0..1
  float musicVolume = 0.8f;
  float effectsVolume = 1.0f;

  static Settings& Get();
  // Reads the file into Get(); fields that are missing or of the wrong type keep their defaults.
  static void Load(const std::string& path);
  static bool Save(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace romp
