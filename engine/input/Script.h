#pragma once
// A parsed input script: timed actions that a ScriptRunner applies at the start of frames.
// The text format is described in docs/scripts.md.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace romp {

class ScriptRunner;

// One screen coordinate of a script: pixels, or a percentage of the screen's width or height.
struct ScriptCoord {
  float value = 0.0f;
  bool percent = false;  // value is 0..100 of the screen extent
};

// A screen point of a script, resolved against the running platform's screen when the action runs.
struct ScriptPoint {
  ScriptCoord x, y;
  // Pixels with the origin at the top-left corner.
  Vec2 Resolve() const;
};

struct ScriptAction {
  using Run = std::function<void(ScriptRunner&)>;
  double time = 0.0;  // run time in seconds at which the action happens
  int line = 0;       // 1-based line of the script text
  std::string text;   // the line as written, for messages
  Run run;
};

struct Script {
  std::string source = "script";     // file name or label, for messages
  std::vector<ScriptAction> actions;  // in time order
};

}  // namespace romp
