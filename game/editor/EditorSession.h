#pragma once
// What the editor keeps while the player tries a course out or looks at the menu: the document with its
// history, the file it came from, the view and the selection, so the editor comes back exactly as it
// was. Also the try-out being asked for: which course, where the player's runner drops, how many bots.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Types.h"
#include "game/editor/CourseEditor.h"

namespace romp {

struct EditorView {
  Vec3 target{0.0f, 0.0f, 8.0f};  // the point the camera orbits (m)
  float yaw = 0.0f;               // degrees about the vertical, 0 looking along +z
  float pitch = 35.0f;            // degrees down
  float distance = 32.0f;         // m from the target
};

struct TryOutRequest {
  CourseDoc doc;                 // the course as it stood when the try began
  int bots = 0;                  // bots beside the player's runner
  std::optional<Vec3> drop;      // where the player's runner starts; unset: the start grid
  std::string returnScene;       // the scene the same key (or the round's end) goes back to
};

struct EditorSession {
  std::optional<CourseEditor> editor;  // unset until the editor first opens
  std::filesystem::path file;          // where it saves; empty: the player's folder under its id
  EditorView view;
  std::string selected;   // the selected piece's name; empty for none
  int palette = 0;        // the palette's current piece
  int setting = 0;        // the side panel's current setting
  int bots = 0;           // bots asked for in the next try-out
  // The try-out in play (or last played) and whether the player's runner reached its goal.
  std::optional<TryOutRequest> tryOut;
  bool tryOutFinished = false;

  static EditorSession& Get();
  // The editor, a new course when there is none yet.
  CourseEditor& Editor();
  // Forgets everything: the next editor starts on a new course (tests; opening another course).
  void Reset();
};

}  // namespace romp
