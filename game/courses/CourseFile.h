#pragma once
// A course as a file: the document a course file holds (read from text, written back to text, so an
// editor can load and save it) and the way it is laid out on the course kit. The format is described
// in docs/courses.md.
//
//   CourseDoc doc;
//   const std::vector<CourseFinding> findings = ReadCourseFile("data/courses/bumble-meadow.json", doc);
//   if (findings.empty()) CourseRound round = BuildCourse(kit, doc);
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Types.h"
#include "game/courses/CourseFinding.h"
#include "game/courses/CourseKit.h"
#include "game/courses/CourseWorlds.h"
#include "game/courses/RoundSpec.h"
#include "game/rules/LevelInfo.h"

namespace romp {

// The newest file version this game reads; a newer file is refused.
inline constexpr int kCourseFileVersion = 1;

// One kit piece: its type ("island", "sweeper", ... as docs/courses.md lists them), its name, and
// everything else as the file gives it: place, size, turn, the piece's own settings, style colours.
struct CoursePiece {
  std::string type;
  std::string name;
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();

  bool operator==(const CoursePiece&) const = default;
};

// A node of the bots' graph.
struct CourseWaypoint {
  std::string name;
  Vec3 at{0.0f};  // feet height
  float radius = 2.0f;
  bool stopJump = false;
  bool directionOnly = false;
  float yaw = 0.0f;
  std::vector<std::string> next;  // successors by name; a name given twice is twice as likely

  bool operator==(const CourseWaypoint&) const = default;
};

// The round's own numbers.
struct CourseRoundNumbers {
  CameraPose flightStart;
  CameraPose flightEnd;
  bool hasFlightStart = false;
  bool hasFlightEnd = false;
  float flightSeconds = 5.0f;
  Vec3 ceremonyFront{0.0f};  // the ceremony island's front row, centred (floor height)
  int perRow = 8;            // pedestals to a row
  nlohmann::ordered_json ceremonyStyle = nlohmann::ordered_json::object();  // colours of its island
  std::vector<std::string> startWaypoints;  // empty: every node no other node leads to
  std::vector<std::string> rowsLeadTo;      // doors and guess blocks: where the last row's nodes lead

  bool operator==(const CourseRoundNumbers&) const = default;
};

struct CourseDoc {
  int version = kCourseFileVersion;
  std::string id;    // the round's scene name, as --scene and the catalogue know it
  std::string name;  // the round's map name, shown as it is (not translated)
  RoundKind kind = RoundKind::Race;
  std::vector<LevelInfo::Type> stages;  // the stages that draw it; the first gives its field
  int order = 0;                        // its place in the draw, before the file name
  CourseStyle style;                    // each piece's colours, unless the piece gives its own
  float fallPlane = -8.0f;
  // The world round it, as the file gives it (sky, sun, ...; docs/courses.md); empty: the default.
  nlohmann::ordered_json world = nlohmann::ordered_json::object();
  bool ready = false;  // a player's course: passed every check and was finished once in a try-out
  std::vector<CoursePiece> pieces;  // in the order they are built
  std::vector<CourseWaypoint> waypoints;
  bool autoWaypoints = false;  // "waypoints": "auto": the graph is made from the pieces
  CourseRoundNumbers round;
  std::vector<std::string> waives;  // course check codes its design sets aside

  bool operator==(const CourseDoc&) const = default;
};

// Reads a course from text; file names the source in the findings. Returns what is wrong, one finding
// each (nothing when the course is sound); doc holds what was read.
std::vector<CourseFinding> ReadCourseText(const std::string& text, const std::string& file, CourseDoc& doc);
// Reads the course file at path, as ReadCourseText; a file that cannot be read is one finding.
std::vector<CourseFinding> ReadCourseFile(const std::filesystem::path& path, CourseDoc& doc);

// The document as a course file: one piece and one waypoint to a line, so a change diffs as one.
std::string WriteCourseText(const CourseDoc& doc);

// Lays the course out on the kit (the pieces in order, drawing random phases as it meets them, then
// the waypoints, then the ceremony island) and returns what its round needs. For a document with
// findings the result is whatever the sound parts make.
CourseRound BuildCourse(CourseKit& kit, const CourseDoc& doc);

// The world the document gives, over the default world where it leaves anything out.
CourseWorld WorldOf(const CourseDoc& doc);

// The names the file uses for the stages and the round kinds.
const char* StageName(LevelInfo::Type stage);
const char* RoundKindName(RoundKind kind);

}  // namespace romp
