#pragma once
// One thing wrong with a course, as the course reader and the course checks both report it: a code
// that stays the same across versions (so the editor can show it in the player's language) and a line
// for the terminal that names the file, the piece and the field.
#include <string>

namespace romp {

struct CourseFinding {
  std::string code;    // e.g. "course.syntax", "piece.unknown", "field.missing", "field.range"
  std::string file;    // the course file; the course's name where it came from no file
  std::string piece;   // the piece's name; empty for the course as a whole
  std::string field;   // empty where no one field is at fault
  std::string detail;  // what is wrong, in English

  // "data/courses/x.json: piece 'Sweeper2', field 'speed': 1e+30 is out of range [field.range]"
  std::string Line() const {
    std::string line = file + ":";
    if (!piece.empty()) line += " piece '" + piece + "'" + (field.empty() ? "" : ",");
    if (!field.empty()) line += " field '" + field + "'";
    line += (piece.empty() && field.empty() ? " " : ": ") + detail + " [" + code + "]";
    return line;
  }
};

}  // namespace romp
