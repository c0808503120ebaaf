#pragma once
// What the command line of romp asks for.
#include <cstdint>
#include <optional>
#include <string>

namespace romp {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool paths = false;  // print the data, settings and progress locations and exit
  bool headless = false;
  std::string scene;  // empty: the menu
  std::string course;  // a course file played as the round; empty: none
  std::optional<uint64_t> seed;
  int64_t frames = -1;
  double seconds = -1.0;
  float frameTime = 1.0f / 60.0f;
  std::string dataDir;
  std::optional<bool> fullscreen;  // unset: the saved setting
  std::optional<int> width;        // window size in screen points (headless: screen size in pixels)
  std::optional<int> height;
  std::string screenshot;  // PNG written from the last frame at exit; empty: none
  std::string script;      // scripted input file; empty: none
  bool touch = false;      // touch controls for this run, whatever the setting says
  bool autoplay = false;   // the bots' navigation steers the player's runner through its controls
  int tournaments = 0;     // headless: play this many whole tournaments from the menu; 0: none
  bool wallTime = true;    // tournament lines carry wall-clock fields
  bool stats = false;      // frame-phase timings always on screen, and their summary at exit
  bool noAds = false;      // no advertisements for this run, whatever the setting says
  std::string record;      // replay file written at exit; empty: none
  std::string replay;      // replay file played back; empty: none
};

}  // namespace romp
