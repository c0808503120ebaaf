#pragma once
// A recorded run: how it started (the round or the tournaments, the seed, the record it started from)
// and, for every frame, the frame time and the player's controls as the game read them. Played back
// from the same start with the same frames, the game runs the same way and prints the same lines.
// The file layout is in docs/replays.md; Write and Read are its one writer and reader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace romp {

// One frame of the player's controls, as the runner and the camera read them.
struct ReplayFrame {
  float frameTime = 0.0f;  // s, the frame's time as the loop ran it
  Vec2 stick{0.0f};        // the movement values, -1..1: x sideways, y forwards
  Vec2 camera{0.0f};       // the camera-turn values of the frame (x about the vertical axis, y up)
  bool jump = false;       // the jump button went down this frame

  bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
  static constexpr char kMagic[8] = {'R', 'O', 'M', 'P', 'R', 'P', 'L', 'Y'};
  static constexpr uint32_t kFormatVersion = 1;
  // Limits a file must keep to, checked before anything is allocated for it.
  static constexpr size_t kMaxTextBytes = 256;          // the version and the scene name
  static constexpr size_t kMaxRecordBytes = 1u << 20;   // the record the run started from
  static constexpr uint32_t kMaxTournaments = 1000000;  // as the command line allows
  static constexpr uint32_t kMaxFrames = 20000000;      // over 90 hours at 60 frames a second
  static constexpr float kMaxFrameTime = 1.0f;          // s
  static constexpr float kMaxControl = 1.0e6f;          // any control value's size

  std::string gameVersion;   // the game that recorded it
  std::string scene;         // the round it played; empty: tournaments from the menu
  uint64_t seed = 0;         // of the game's random source (of the tournament seeds, for tournaments)
  uint32_t tournaments = 0;  // how many, when it played tournaments
  bool autoplay = false;     // the autopilot drove, as the controls show
  bool ads = true;           // advertisements were on
  std::string record;        // the saved record (JSON) the run started from; empty: none
  std::vector<ReplayFrame> frames;

  bool operator==(const Replay&) const = default;

  // The file's bytes.
  std::string Write() const;
};

struct ReplayReadResult {
  bool ok = false;
  Replay replay;
  std::string error;  // one line: what is wrong with the file, when not ok
};

// Reads a replay file's bytes. A file of another game version is refused, naming both versions; so is
// anything damaged or not a replay, naming what is wrong and where.
ReplayReadResult ReadReplay(std::string_view bytes, std::string_view gameVersion);

// Reads the file at path; a missing or unreadable file is refused the same way.
ReplayReadResult ReadReplayFile(const std::string& path, std::string_view gameVersion);
// Writes the replay to path; the error line, empty when it worked.
std::string WriteReplayFile(const std::string& path, const Replay& replay);

}  // namespace romp
