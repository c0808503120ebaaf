/*
 * Turns a course's JSON text into a CourseDoc and back, and lists what is wrong with the text as
 * findings instead of stopping at the first mistake. Reading goes from the file's bytes through a
 * nesting check and the JSON parser to Reader, which measures each value against tables of rules
 * and then checks the names that parts use for one another. Piece settings and the world stay in
 * the document as raw JSON, so WorldOf reads the world again with a default behind each value.
 * Writing lays the same keys out in a fixed order, one piece or waypoint to a line.
 */
#include "game/courses/CourseFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "game/courses/CourseCheck.h"
#include "game/courses/CourseFileValues.h"

namespace romp {

using Json = nlohmann::ordered_json;

namespace course_file {

// The pointer reaches into the style passed in, so writing through it changes that style and it
// lives no longer than the style does. An unknown name gives null, which Reader::Style reports.
// StyleJson dereferences the result unchecked, so each name in kStyleNames needs a line here.
Color* StyleField(CourseStyle& style, const std::string& name) {
  if (name == "floor") return &style.floor;
  if (name == "underside") return &style.underside;
  if (name == "accent") return &style.accent;
  if (name == "hazard") return &style.hazard;
  if (name == "trim") return &style.trim;
  if (name == "carrier") return &style.carrier;
  return nullptr;
}

// --- Values -----------------------------------------------------------------------------------------

bool ParseColour(const std::string& text, Color& out) {
  // Seven characters are # and RRGGBB, nine add AA. The length test comes first, so text[0] below
  // exists even when the text is empty.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
  // from_chars stops quietly at the first character that is no hex digit, so "#12G456" would read
  // as 0x12. Comparing end with the end of the text refuses it.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // Six digits get an opaque alpha in the low byte: "#102030" becomes 0x102030FF, the same layout
  // as eight digits.
  if (text.size() == 7) value = (value << 8) | 0xFFu;
  out = Color::FromHex(value);
  return true;
}

// The reverse of ParseColour. An opaque colour gets the short form, which ParseColour fills up
// with FF again, so alpha survives the round trip either way.
std::string ColourText(const Color& c) {
  // Clamped before scaling, so a channel above 1 or below 0 still gives two hex digits. 0.5
  // becomes 127.5, rounds to 128 and is written as 80.
  auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[16];
  const unsigned a = byte(c.a);
  if (a == 255)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), a);
  return text;
}

// A float as the shortest decimal that reads back as the same float; whole numbers as integers.
Json Number(float v) {
  // 3.0f is written as 3, not 3.0. The bound of 1e7 keeps the integer form to values a float still
  // holds exactly as whole numbers.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e7f) return Json(static_cast<int64_t>(v));
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, v);
  // Going through the text drops the digits that widening a float adds: 0.1f is written as 0.1,
  // while double(0.1f) would come out as 0.10000000149011612.
  return error == std::errc() ? Json(std::stod(std::string(text, end))) : Json(double(v));
}

Json Triple(const Vec3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// The readers from here to ColourList report nothing: a missing key or a value of the wrong type
// gives the fallback. They do not look at ranges either; that is the work of Reader::Check.
float F(const Json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? static_cast<float>(it->get<double>()) : fallback;
}
// A number written with a decimal point counts as a float in the JSON library, so 2.0 gives the
// fallback here and 2 gives 2.
int I(const Json& j, const char* key, int fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
bool B(const Json& j, const char* key, bool fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// A wrong length gives the whole fallback, while a single component that is no number falls back
// alone: [1, "x", 3] over a fallback of (0, 5, 0) gives (1, 5, 3).
Vec3 V3(const Json& j, const char* key, const Vec3& fallback) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  Vec3 v;
  for (int i = 0; i < 3; ++i) v[i] = (*it)[size_t(i)].is_number() ? (*it)[size_t(i)].get<float>() : fallback[i];
  return v;
}
Vec2 V2(const Json& j, const char* key, const Vec2& fallback) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2) return fallback;
  Vec2 v;
  for (int i = 0; i < 2; ++i) v[i] = (*it)[size_t(i)].is_number() ? (*it)[size_t(i)].get<float>() : fallback[i];
  return v;
}
// The colour is parsed into a local first, so text that fails to parse cannot leave a half-made
// result.
Color C(const Json& j, const char* key, const Color& fallback) {
  const auto it = j.find(key);
  Color c;
  return it != j.end() && it->is_string() && ParseColour(it->get<std::string>(), c) ? c : fallback;
}
// Entries that are not text are passed over, and a missing key or a value that is no list gives an
// empty list.
std::vector<std::string> NameList(const Json& j, const char* key) {
  std::vector<std::string> names;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return names;
  for (const Json& n : *it) {
    if (n.is_string()) names.push_back(n.get<std::string>());
  }
  return names;
}

// Entries that do not parse are dropped and the rest kept. When none is left the fallback comes
// back, so the result is empty only if the fallback is.
std::vector<Color> ColourList(const Json& j, const char* key, const std::vector<Color>& fallback) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->empty()) return fallback;
  std::vector<Color> out;
  for (const Json& e : *it) {
    Color c;
    if (e.is_string() && ParseColour(e.get<std::string>(), c)) out.push_back(c);
  }
  return out.empty() ? fallback : out;
}

}  // namespace course_file

using namespace course_file;

namespace {

// Deeper than any course needs; the parser recurses, so deeper text is refused before it reads it.
constexpr int kMaxNesting = 32;
// Sizes and places beyond these are typing slips, not courses.
constexpr double kFar = 10000.0;   // m from the origin
constexpr double kHuge = 1000.0;   // m, a size
// The piece table also uses it as the upper bound of times, such as a cannon's period or a ball's
// lifetime.
constexpr double kFast = 3600.0;   // degrees per second, or any other rate

// --- What each piece takes ------------------------------------------------------------------------

enum class Kind { Vec3, Vec2, Number, Int, Bool, Colour, ColourList, Skyline, Phase };

// What one setting may hold. The bounds are inclusive and apply to numbers, to each component of a
// vector and to a phase given in degrees; switches, colours and skylines ignore them. The name is
// a borrowed pointer, so its text must outlive the rule. The required flag is read by
// Reader::Piece alone; Waypoint and Round test for what they need themselves.
struct FieldRule {
  const char* name;
  Kind kind;
  bool required = false;
  double min = -kFar;
  double max = kFar;
};

// The settings a kit piece accepts, found by the text of its "piece" field.
struct PieceRule {
  const char* type;
  std::vector<FieldRule> fields;
  std::vector<const char*> style;  // the style colours the piece is drawn in
};

FieldRule At() { return {"at", Kind::Vec3, true}; }
// The lower bound holds for each of the three components, so a flat piece such as [4, 0, 4] is out
// of range.
FieldRule Size3() { return {"size", Kind::Vec3, true, 0.001, kHuge}; }
FieldRule Turn() { return {"turn", Kind::Number, false, -360.0, 360.0}; }
// For values that must be above zero. The lower bound of 0.001 refuses 0 as well as negative
// numbers; a setting that may be 0, such as a gap, spells out its own rule instead.
FieldRule Positive(const char* name, double max = kHuge) { return {name, Kind::Number, false, 0.001, max}; }
// At least one, and by default at most 64.
FieldRule Count(const char* name, int max = 64) { return {name, Kind::Int, false, 1, double(max)}; }
FieldRule Variant() { return {"variant", Kind::Int, false, 0, 1000000}; }
FieldRule Colour(const char* name) { return {name, Kind::Colour}; }
FieldRule Colours(const char* name) { return {name, Kind::ColourList}; }

// The table of piece kinds, built at the first call and kept until the program ends, so RuleOf may
// hand out pointers into it. A kind or setting without an entry here is reported as unknown, so a
// new one has to be added here before a course file can use it.
const std::vector<PieceRule>& PieceRules() {
  static const std::vector<PieceRule> rules = {
      {"island", {At(), {"size", Kind::Vec2, true, 0.001, kHuge}}, {"floor", "underside"}},
      {"block", {At(), Size3(), {"colour", Kind::Colour}, Turn()}, {"accent"}},
      {"box", {At(), Size3(), {"colour", Kind::Colour}}, {}},
      {"ramp",
       {{"foot", Kind::Vec3, true}, {"top", Kind::Vec3, true}, Positive("width"), Positive("thickness", 10.0),
        {"colour", Kind::Colour}},
       {"accent"}},
      {"checkpoint", {At(), Size3(), {"respawn", Kind::Vec3}, Turn()}, {}},
      {"goal", {At(), Size3(), Turn()}, {"trim", "hazard"}},
      {"jumpVolume", {At(), Size3()}, {}},
      {"startGrid", {At(), Count("count", 256), Count("perRow"), Positive("spacing", 20.0), Turn()}, {}},
      {"sweeper",
       {At(), Positive("armLength", 100.0), Positive("armThickness", 10.0), Positive("armHeight", 10.0),
        Positive("poleRadius", 10.0), Positive("poleHeight", 20.0), {"speed", Kind::Number, false, -kFast, kFast},
        {"phase", Kind::Phase}, {"knocksDown", Kind::Bool}, {"throwSpeed", Kind::Number, false, 0.0, 100.0}},
       {"hazard", "trim"}},
      {"shuttle",
       {At(), {"size", Kind::Vec3, false, 0.001, kHuge}, {"travel", Kind::Vec3, false, -1.0, 1.0},
        Positive("distance"), Positive("step", 10.0), {"randomStart", Kind::Bool}},
       {"carrier"}},
      {"seesaw",
       {At(), {"size", Kind::Vec3, false, 0.001, kHuge}, {"pivotSize", Kind::Vec3, false, 0.0, kHuge},
        Positive("height", 100.0), {"maxTilt", Kind::Number, false, 0.0, 89.0}, Positive("mass", 10000.0),
        {"angularDrag", Kind::Number, false, 0.0, 100.0}},
       {"underside", "trim"}},
      {"bumper", {At(), Positive("radius", 100.0), Positive("height", 100.0), Positive("bounciness", 1000.0)},
       {"hazard", "trim"}},
      {"marker",
       {At(), {"spin", Kind::Number, false, -kFast, kFast}, {"bobSpeed", Kind::Number, false, -kFast, kFast},
        {"bobHeight", Kind::Number, false, 0.0, 100.0}},
       {"hazard", "trim"}},
      {"cannon",
       {At(), {"aim", Kind::Vec3, true, -1.0, 1.0}, {"elevation", Kind::Number, false, -89.0, 89.0},
        Positive("muzzleHeight", 100.0), Positive("period", kFast), {"jitter", Kind::Number, false, 0.0, kFast},
        Positive("power", 10000.0), Positive("minMultiplier", 100.0), Positive("maxMultiplier", 100.0),
        Positive("ballRadius", 100.0), Positive("ballMass", 10000.0), Positive("lifetime", kFast)},
       {"underside", "hazard", "trim"}},
      {"tiles",
       {At(), Turn(), Count("columns"), Count("rows"), Positive("radius", 100.0),
        {"gap", Kind::Number, false, 0.0, 100.0}, Positive("thickness", 100.0), Positive("shakeTime", kFast),
        Positive("dropDepth", kHuge), Positive("dropTime", kFast)},
       {"hazard", "floor", "carrier"}},
      {"doorRow",
       {At(), Turn(), Count("doorways"), Positive("doorWidth", 100.0), Positive("doorHeight", 100.0),
        Positive("pillarWidth", 100.0), {"bounciness", Kind::Number, false, 0.0, 1000.0},
        Positive("leafMass", 10000.0), {"leavesGoneAfter", Kind::Number, false, 0.0, kFast},
        {"door", Kind::Colour}, {"frame", Kind::Colour}},
       {}},
      {"blockRow",
       {At(), Turn(), Count("blocks"), {"size", Kind::Vec3, false, 0.001, kHuge},
        {"gap", Kind::Number, false, 0.0, 100.0}, {"trapInset", Kind::Number, false, 0.0, 100.0},
        Positive("nodeRadius", 100.0), {"colour", Kind::Colour}, {"otherColour", Kind::Colour}},
       {}},
      {"grove", {At(), Positive("radius", 100.0), {"variant", Kind::Int, false, 0, 1000}}, {}},
      {"pusher", {At(), Positive("distance", kHuge), {"reversed", Kind::Bool}}, {"hazard"}},
      // Moving scenery: looks only, built where something is drawn.
      {"swayingTree", {At(), Positive("height", 100.0), Variant(), Colour("leaves"), Colour("trunk")}, {}},
      {"flowerPatch", {At(), Positive("radius", 100.0), Count("count"), Variant(), Colours("colours")}, {}},
      {"bobbingIsland",
       {At(), Positive("radius", 100.0), Variant(), Colours("leaves"), Colours("flowers"), Colour("ground"),
        Colour("rock")},
       {}},
      {"balloons", {At(), Count("count", 16), Variant(), Colours("colours")}, {}},
      {"birds", {At(), Positive("radius", 500.0), Count("count", 32), Variant(), Colour("colour")}, {}},
      {"bunting", {{"from", Kind::Vec3, true}, {"to", Kind::Vec3, true}, Variant(), Colours("colours")}, {}},
      {"banner", {At(), Positive("height", 100.0), Variant(), Colour("pole"), Colour("cloth")}, {}},
  };
  return rules;
}

// The match is exact, including upper and lower case. Null means that no such kind exists, and
// Reader::Piece then leaves the piece out of the document.
const PieceRule* RuleOf(const std::string& type) {
  for (const PieceRule& rule : PieceRules()) {
    if (type == rule.type) return &rule;
  }
  return nullptr;
}

// --- The world round the course ---------------------------------------------------------------------

constexpr std::pair<const char*, CourseWorld::Skyline> kSkylines[] = {
    {"hills", CourseWorld::Skyline::Hills},     {"peaks", CourseWorld::Skyline::Peaks},
    {"towers", CourseWorld::Skyline::Towers},   {"islands", CourseWorld::Skyline::Islands},
    {"mesas", CourseWorld::Skyline::Mesas}};

// One part of the "world" object, with the settings allowed inside it.
struct WorldGroup {
  const char* name;
  std::vector<FieldRule> fields;
  bool mayBeOff = false;  // false in its place leaves it out: no sea, no bunting
};

// The table decides what Reader::World accepts, while WorldOf decides what takes effect. A setting
// added here needs a line there too, or it passes the checks and changes nothing.
const std::vector<WorldGroup>& WorldGroups() {
  static const std::vector<WorldGroup> groups = {
      {"sky", {Colour("top"), Colour("horizon"), Colour("bottom")}},
      {"ambient", {Colour("sky"), Colour("ground")}},
      {"fog", {Colour("colour"), {"start", Kind::Number, false, 0.0, 10000.0}, Positive("end", 20000.0)}},
      {"sun",
       {{"azimuth", Kind::Number, false, -360.0, 360.0}, {"elevation", Kind::Number, false, -10.0, 90.0},
        Colour("colour"), {"intensity", Kind::Number, false, 0.0, 10.0}, {"size", Kind::Number, false, 0.0, 0.5},
        {"glow", Kind::Number, false, 0.0, 4.0}, Colour("disc")}},
      {"clouds",
       {{"cover", Kind::Number, false, 0.0, 1.0}, Positive("height", 10000.0), Positive("scale", 10000.0),
        {"drift", Kind::Vec2, false, -100.0, 100.0}, Colour("colour"), Colour("shade")}},
      {"sea",
       {{"height", Kind::Number, false, -10000.0, 10000.0}, Positive("scale", 10000.0),
        Positive("fadeEnd", 100000.0), Colour("colour"), Colour("shade")},
       true},
      {"skyline", {{"kind", Kind::Skyline}, Colour("far"), Colour("near"), {"seed", Kind::Int, false, 0, 1000000}}},
      {"bunting", {Colours("colours"), Colour("pole")}, true},
      {"scenery",
       {Colours("leaves"), Colours("flowers"), Colour("ground"), Colour("rock"), Colour("birds"),
        Colours("balloons")}},
  };
  return groups;
}

// Reads a colour for the fields that hold three floats. The fallback gets an alpha of 1 only so
// that it can pass through C, and the alpha of whatever comes back is dropped.
Vec3 Rgb(const Json& j, const char* key, const Vec3& fallback) {
  return Vec3(C(j, key, Color(fallback.r, fallback.g, fallback.b, 1.0f)).ToVec4());
}

// Reader::Round calls this once both vectors have passed their checks, so the fallbacks do not
// come into play there.
CameraPose Pose(const Json& j) {
  return {.position = V3(j, "position", Vec3(0.0f)), .lookAt = V3(j, "lookAt", Vec3(0, 0, 1))};
}
Json PoseJson(const CameraPose& pose) {
  return Json{{"position", Triple(pose.position)}, {"lookAt", Triple(pose.lookAt)}};
}

Json StyleJson(const CourseStyle& style) {
  // StyleField needs a style it may write to, hence the copy of the const one. The keys come out
  // in the order of kStyleNames, since ordered_json keeps the order of insertion.
  CourseStyle copy = style;
  Json j = Json::object();
  for (const char* name : kStyleNames) j[name] = ColourText(*StyleField(copy, name));
  return j;
}

// --- Reading ------------------------------------------------------------------------------------------

// The deepest nesting of arrays and objects in text, counted outside strings; stops counting past limit.
int Nesting(const std::string& text, int limit) {
  // A scan over the characters without recursion, so deep text costs it no stack. [[1]] gives 2,
  // and {"a": "[["} gives 1 because brackets in a string do not count.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // string and an escaped backslash does not escape what follows it.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // With a limit of 32 this returns 33 at the first bracket too deep, which is all the
      // caller's comparison needs.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Surplus closing brackets take the depth below zero. The count is then too low for what
      // follows, but the parser gives up at that same bracket and does not reach the rest.
      --depth;
    }
  }
  return deepest;
}

// Walks the parsed JSON and fills a CourseDoc. Course is the way in and hands each top-level key
// to the method for it. A finding does not end the reading, apart from a root that is no object or
// a version that cannot be read, so one pass reports as many mistakes as it can. The document may
// therefore be partly filled, and the caller has to look at the findings before using it.
class Reader {
 public:
  Reader(std::string file, std::vector<CourseFinding>& findings) : file_(std::move(file)), findings_(findings) {}

  void Add(const std::string& code, const std::string& piece, const std::string& field, const std::string& detail) {
    findings_.push_back({.code = code, .file = file_, .piece = piece, .field = field, .detail = detail});
  }

  // Keeps a quoted value short: text over 40 bytes is cut to its first 37 plus three dots, 40 in
  // all.
  static std::string Shown(const Json& j) {
    std::string text = j.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
  }

  // Checks one value against its rule; true when it is sound.
  bool Check(const Json& value, const FieldRule& rule, const std::string& piece) {
    // Returns false in every case, so a branch can report and fail in one return statement.
    // inRange reports in the same way.
    auto wrongType = [&](const char* wanted) {
      Add("field.type", piece, rule.name, Shown(value) + " is not " + wanted);
      return false;
    };
    // Calls get<double>, which throws on anything but a number or a boolean, so the callers test
    // the type first.
    auto inRange = [&](const Json& n) {
      const double v = n.get<double>();
      if (!std::isfinite(v) || v < rule.min || v > rule.max) {
        std::ostringstream range;
        range << Shown(n) << " is out of range [" << rule.min << ", " << rule.max << "]";
        Add("field.range", piece, rule.name, range.str());
        return false;
      }
      return true;
    };
    switch (rule.kind) {
      case Kind::Number:
        return value.is_number() ? inRange(value) : wrongType("a number");
      case Kind::Int:
        // 3 passes and 3.0 does not, because the JSON library keeps a number with a decimal point
        // as a float.
        return value.is_number_integer() ? inRange(value) : wrongType("a whole number");
      case Kind::Bool:
        return value.is_boolean() ? true : wrongType("true or false");
      case Kind::Colour: {
        Color c;
        return value.is_string() && ParseColour(value.get<std::string>(), c) ? true
                                                                            : wrongType("a colour \"#RRGGBB\"");
      }
      case Kind::ColourList: {
        // An empty list is refused here, although ColourList would take it as a wish for the
        // fallback.
        if (!value.is_array() || value.empty() || value.size() > 16)
          return wrongType("a list of one to sixteen colours");
        for (const Json& e : value) {
          Color c;
          // One bad entry fails the whole list with a single finding.
          if (!e.is_string() || !ParseColour(e.get<std::string>(), c)) return wrongType("a list of colours \"#RRGGBB\"");
        }
        return true;
      }
      case Kind::Skyline:
        // Text that matches no name, and a value that is no text, both run out of the loop into
        // the same finding.
        for (const auto& [name, kind] : kSkylines) {
          if (value.is_string() && value.get<std::string>() == name) return true;
        }
        return wrongType("a skyline (hills, peaks, towers, islands, mesas)");
      case Kind::Vec3:
      case Kind::Vec2: {
        // Both sizes of vector share this branch; the length is the only difference besides the
        // wording.
        const size_t n = rule.kind == Kind::Vec3 ? 3 : 2;
        if (!value.is_array() || value.size() != n) return wrongType(n == 3 ? "[x, y, z]" : "[x, z]");
        for (const Json& e : value) {
          if (!e.is_number()) return wrongType(n == 3 ? "[x, y, z] of numbers" : "[x, z] of numbers");
        }
        // A second loop, so all components are known to be numbers before the first is compared
        // with the bounds. The first one out of range ends the check, so a vector gives one
        // finding at most.
        for (const Json& e : value) {
          if (!inRange(e)) return false;
        }
        return true;
      }
      // Three forms are allowed: degrees, the word "random", or another piece's name with an
      // optional offset. Whether that piece exists is left to Names, since it may stand further
      // down in the list.
      case Kind::Phase:
        if (value.is_number()) return inRange(value);
        if (value.is_string() && value.get<std::string>() == "random") return true;
        if (value.is_object() && value.contains("sameAs") && value["sameAs"].is_string()) {
          const auto plus = value.find("plus");
          return plus == value.end() || plus->is_number() ? true : wrongType("{\"sameAs\": name, \"plus\": degrees}");
        }
        return wrongType("degrees, \"random\" or {\"sameAs\": name, \"plus\": degrees}");
    }
    return false;
  }

  // With out null the colours are checked and then forgotten, for callers that keep the raw JSON
  // themselves. With a style given, each sound colour is written into it, while colours that are
  // missing or wrong leave what it held before.
  void Style(const Json& value, const std::string& piece, CourseStyle* out) {
    if (!value.is_object()) {
      Add("field.type", piece, "style", Shown(value) + " is not an object of colours");
      return;
    }
    for (const auto& [key, colour] : value.items()) {
      CourseStyle scratch;
      // The scratch style gives StyleField something to point into when there is no out, so known
      // and unknown names are told apart the same way in both cases.
      Color* target = StyleField(out ? *out : scratch, key);
      Color c;
      if (!target) {
        Add("field.unknown", piece, "style." + key, "no such style colour");
      } else if (!colour.is_string() || !ParseColour(colour.get<std::string>(), c)) {
        Add("field.type", piece, "style." + key, Shown(colour) + " is not a colour \"#RRGGBB\"");
      } else {
        *target = c;
      }
    }
  }

  // Reads one entry of the piece list. An entry without a known kind is reported and left out; one
  // with faulty or missing settings is still added, so that Names and Needs can count it.
  void Piece(const Json& j, size_t index, CourseDoc& doc) {
    // Counted from one, as a person would: the entry at index 2 is "#3". It also stands in as the
    // name of a piece that has none.
    const std::string where = "#" + std::to_string(index + 1);
    if (!j.is_object()) {
      Add("field.type", where, "", "a piece is an object");
      return;
    }
    CoursePiece piece;
    const auto name = j.find("name");
    piece.name = name != j.end() && name->is_string() ? name->get<std::string>() : where;
    const auto type = j.find("piece");
    if (type == j.end()) {
      Add("field.missing", piece.name, "piece", "every piece names its kind");
      return;
    }
    if (!type->is_string()) {
      Add("field.type", piece.name, "piece", Shown(*type) + " is not a piece's kind");
      return;
    }
    piece.type = type->get<std::string>();
    const PieceRule* rule = RuleOf(piece.type);
    if (!rule) {
      Add("piece.unknown", piece.name, "piece", "no kit piece is called '" + piece.type + "'");
      return;
    }
    if (name == j.end()) Add("field.missing", piece.name, "name", "every piece has a name");
    // Two passes in opposite directions: this one looks for rules without a value, the next for
    // values without a rule.
    for (const FieldRule& field : rule->fields) {
      if (field.required && !j.contains(field.name))
        Add("field.missing", piece.name, field.name, "a " + piece.type + " needs it");
    }
    for (const auto& [key, value] : j.items()) {
      if (key == "piece" || key == "name") {
        if (key == "name" && !value.is_string()) Add("field.type", piece.name, "name", "a name is text");
        continue;
      }
      if (key == "style") {
        Style(value, piece.name, nullptr);
      } else {
        const FieldRule* field = nullptr;
        for (const FieldRule& f : rule->fields) {
          if (key == f.name) field = &f;
        }
        // An unknown setting is not copied into the document, so writing the document back loses
        // it.
        if (!field) {
          Add("field.unknown", piece.name, key, "a " + piece.type + " has no such setting");
          continue;
        }
        Check(value, *field, piece.name);
      }
      // Stored as written, even when Check or Style has just reported it. Code that reads the
      // settings has to go by the findings or have fallbacks of its own.
      piece.settings[key] = value;
    }
    doc.pieces.push_back(std::move(piece));
  }

  // Starts from CourseWaypoint's defaults and overwrites a number, place or switch only when its
  // value passes, so a faulty one leaves the default. Anything that is an object ends up in the
  // graph, even without a name or place.
  void Waypoint(const Json& j, size_t index, CourseDoc& doc) {
    CourseWaypoint w;
    if (!j.is_object()) {
      Add("field.type", "waypoint #" + std::to_string(index + 1), "", "a waypoint is an object");
      return;
    }
    const auto name = j.find("name");
    w.name = name != j.end() && name->is_string() ? name->get<std::string>() : "";
    const std::string where = "waypoint " + (w.name.empty() ? "#" + std::to_string(index + 1) : w.name);
    if (w.name.empty()) Add("field.missing", where, "name", "every waypoint has a name");
    // The last rule has no name because it serves both switches; the branch for them copies it and
    // fills in the right one for the finding.
    static const FieldRule at{"at", Kind::Vec3, true}, radius{"radius", Kind::Number, false, 0.05, 100.0},
        yaw{"yaw", Kind::Number, false, -360.0, 360.0}, flag{"", Kind::Bool};
    if (!j.contains("at")) Add("field.missing", where, "at", "a waypoint needs its place");
    for (const auto& [key, value] : j.items()) {
      if (key == "name") continue;
      if (key == "at") {
        if (Check(value, at, where)) w.at = V3(j, "at", w.at);
      } else if (key == "radius") {
        if (Check(value, radius, where)) w.radius = F(j, "radius", w.radius);
      } else if (key == "yaw") {
        if (Check(value, yaw, where)) w.yaw = F(j, "yaw", w.yaw);
      } else if (key == "stopJump" || key == "directionOnly") {
        FieldRule rule = flag;
        rule.name = key == "stopJump" ? "stopJump" : "directionOnly";
        // The conditional picks which of the two members to assign to, not which value.
        if (Check(value, rule, where)) (key == "stopJump" ? w.stopJump : w.directionOnly) = value.get<bool>();
      } else if (key == "next") {
        if (!value.is_array()) {
          Add("field.type", where, "next", "the successors are a list of names");
          continue;
        }
        // The names are taken as they are. A waypoint may lead to one that is listed later, so
        // whether they exist is settled in Names after the whole file is read.
        for (const Json& n : value) {
          if (n.is_string())
            w.next.push_back(n.get<std::string>());
          else
            Add("field.type", where, "next", Shown(n) + " is not a waypoint's name");
        }
      } else {
        Add("field.unknown", where, key, "a waypoint has no such setting");
      }
    }
    doc.waypoints.push_back(std::move(w));
  }

  void World(const Json& j, CourseDoc& doc) {
    if (!j.is_object()) {
      Add("field.type", "", "world", Shown(j) + " is not an object of the world's parts (sky, sun, ...)");
      return;
    }
    // Kept whole and before any check, so that the document can be written back with the same
    // parts. WorldOf tolerates missing settings by falling back to the default world.
    doc.world = j;
    for (const auto& [key, value] : j.items()) {
      const std::string where = "world." + key;
      const std::string& part = key;  // a lambda may not name a structured binding in every compiler we build with
      const auto group = std::find_if(WorldGroups().begin(), WorldGroups().end(),
                                      [&](const WorldGroup& g) { return part == g.name; });
      if (group == WorldGroups().end()) {
        Add("field.unknown", "", where, "the world has no such part");
        continue;
      }
      // Just false is let through here. True goes on to the object test and is reported, as is
      // false for a part that cannot be left out.
      if (group->mayBeOff && value.is_boolean() && !value.get<bool>()) continue;
      if (!value.is_object()) {
        Add("field.type", "", where, Shown(value) + (group->mayBeOff ? " is not an object or false" : " is not an object"));
        continue;
      }
      for (const auto& [field, setting] : value.items()) {
        const std::string name = where + "." + field;
        const std::string& settingName = field;
        const auto rule = std::find_if(group->fields.begin(), group->fields.end(),
                                       [&](const FieldRule& r) { return settingName == r.name; });
        if (rule == group->fields.end()) {
          Add("field.unknown", "", name, "the world's " + key + " has no such setting");
          continue;
        }
        // A copy of the rule with the full path as its name, so a finding says "world.fog.start"
        // and not just "start". The rule borrows the characters of the local string, which lives
        // until the end of this turn of the loop; Add copies them.
        FieldRule named = *rule;
        named.name = name.c_str();
        Check(setting, named, "");
      }
      // The two distances are sound one by one but not always together. A missing one is taken
      // from the default world, as WorldOf will do, so giving just "start" is compared with the
      // default end. Equal distances are reported too.
      if (key == "fog") {
        const float start = F(value, "start", DefaultWorld().look.fogStart);
        const float end = F(value, "end", DefaultWorld().look.fogEnd);
        if (end <= start) Add("field.range", "", where + ".end", "the fog ends before it starts");
      }
    }
  }

  // Reads the numbers of the round into doc.round. What is missing or wrong keeps the default that
  // CourseRoundNumbers gives it.
  void Round(const Json& j, CourseDoc& doc) {
    CourseRoundNumbers& r = doc.round;
    if (!j.is_object()) {
      Add("field.type", "", "round", "the round's numbers are an object");
      return;
    }
    static const FieldRule pos{"position", Kind::Vec3, true}, look{"lookAt", Kind::Vec3, true},
        seconds{"flightSeconds", Kind::Number, false, 0.1, 60.0}, front{"front", Kind::Vec3, true},
        perRow{"perRow", Kind::Int, false, 1, 64};
    // The key must be present in j, since the const operator[] does not add a missing one; both
    // calls pass a key the loop has just met. The pose and its flag are set together and only when
    // both vectors are sound, so a set flag means a complete pose.
    auto pose = [&](const char* key, CameraPose& out, bool& has) {
      const Json& p = j[key];
      if (!p.is_object()) {
        Add("field.type", "", std::string("round.") + key, "a camera pose is {\"position\", \"lookAt\"}");
        return;
      }
      bool sound = true;
      // Both vectors are looked at even when the first one fails, so one reading reports both
      // mistakes.
      for (const FieldRule* rule : {&pos, &look}) {
        if (!p.contains(rule->name)) {
          Add("field.missing", "", std::string("round.") + key + "." + rule->name, "a camera pose needs it");
          sound = false;
        } else if (!Check(p[rule->name], *rule, std::string("round.") + key)) {
          sound = false;
        }
      }
      if (sound) {
        out = Pose(p);
        has = true;
      }
    };
    for (const auto& [key, value] : j.items()) {
      if (key == "flightStart") {
        pose("flightStart", r.flightStart, r.hasFlightStart);
      } else if (key == "flightEnd") {
        pose("flightEnd", r.flightEnd, r.hasFlightEnd);
      } else if (key == "flightSeconds") {
        if (Check(value, seconds, "round")) r.flightSeconds = value.get<float>();
      } else if (key == "ceremony") {
        // Without the front row's place the whole ceremony is skipped, its perRow and style
        // included.
        if (!value.is_object() || !value.contains("front")) {
          Add("field.missing", "", "round.ceremony.front", "the ceremony island needs its front row's place");
          continue;
        }
        for (const auto& [ckey, cvalue] : value.items()) {
          if (ckey == "front") {
            if (Check(cvalue, front, "ceremony")) r.ceremonyFront = V3(value, "front", r.ceremonyFront);
          } else if (ckey == "perRow") {
            if (Check(cvalue, perRow, "ceremony")) r.perRow = cvalue.get<int>();
          } else if (ckey == "style") {
            // Checked with a null target because the ceremony keeps its style as raw JSON, the way
            // a piece does.
            Style(cvalue, "ceremony", nullptr);
            r.ceremonyStyle = cvalue;
          } else {
            Add("field.unknown", "ceremony", ckey, "the ceremony has no such setting");
          }
        }
      } else if (key == "startWaypoints" || key == "rowsLeadTo") {
        if (!value.is_array()) {
          Add("field.type", "", "round." + key, "a list of waypoint names");
          continue;
        }
        (key == "startWaypoints" ? r.startWaypoints : r.rowsLeadTo) = NameList(j, key.c_str());
      } else {
        Add("field.unknown", "", "round." + key, "the round has no such number");
      }
    }
  }

  // Reads the root object. The version comes first, wherever it stands in the file, since the
  // other keys can be judged only if this version is understood; any trouble with it ends the
  // reading. The remaining keys are taken in file order, and the checks that need several of them
  // together run last.
  void Course(const Json& j, CourseDoc& doc) {
    if (!j.is_object()) {
      Add("course.syntax", "", "", "a course file holds one object");
      return;
    }
    const auto version = j.find("version");
    if (version == j.end()) {
      Add("field.missing", "", "version", "a course file says its version");
      return;
    }
    if (!version->is_number_integer()) {
      Add("field.type", "", "version", Shown(*version) + " is not a whole number");
      return;
    }
    doc.version = version->get<int>();
    // Older versions down to 1 are read by the same code as the current one.
    if (doc.version > kCourseFileVersion) {
      Add("course.version", "", "version",
          "version " + std::to_string(doc.version) + " is newer than this game reads (" +
              std::to_string(kCourseFileVersion) + ")");
      return;
    }
    if (doc.version < 1) {
      Add("field.range", "", "version", "version " + std::to_string(doc.version) + " is not a course version");
      return;
    }
    // Reported without returning, so the keys that are there still get checked.
    for (const char* key : {"id", "name", "kind", "stages", "pieces"}) {
      if (!j.contains(key)) Add("field.missing", "", key, "every course gives it");
    }
    for (const auto& [key, value] : j.items()) {
      if (key == "version") continue;
      if (key == "id" || key == "name") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          Add("field.type", "", key, Shown(value) + " is not a name");
          continue;
        }
        (key == "id" ? doc.id : doc.name) = value.get<std::string>();
        if (key == "id") {
          for (const char c : doc.id) {
            // The cast matters: isalnum is undefined for a negative value, which a plain char
            // gives for bytes above 127 where it is signed.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
              Add("field.range", "", "id", "'" + doc.id + "' has more than letters and digits");
              // One finding for the id is enough, however many characters are wrong. The id itself
              // stays in the document.
              break;
            }
          }
        }
      } else if (key == "kind") {
        // A value that is no text becomes an empty string, which matches no kind and ends in the
        // finding below. The document then keeps its default kind.
        const std::string kind = value.is_string() ? value.get<std::string>() : "";
        if (kind == RoundKindName(RoundKind::Race))
          doc.kind = RoundKind::Race;
        else if (kind == RoundKindName(RoundKind::Doors))
          doc.kind = RoundKind::Doors;
        else if (kind == RoundKindName(RoundKind::GuessBlocks))
          doc.kind = RoundKind::GuessBlocks;
        else
          Add("field.range", "", "kind", Shown(value) + " is not a round kind (race, doors, guessBlocks)");
      } else if (key == "stages") {
        if (!value.is_array() || value.empty()) {
          Add("field.type", "", "stages", "a list of one stage or more (beginning, middle, end)");
          continue;
        }
        for (const Json& s : value) {
          bool known = false;
          // The menu has a name in StageName but is not in this list, so a course file that asks
          // for "menu" gets the finding.
          for (const LevelInfo::Type t : {LevelInfo::Type::Beginning, LevelInfo::Type::Middle, LevelInfo::Type::End}) {
            if (s.is_string() && s.get<std::string>() == StageName(t)) {
              doc.stages.push_back(t);
              known = true;
            }
          }
          if (!known) Add("field.range", "", "stages", Shown(s) + " is not a stage (beginning, middle, end)");
        }
      } else if (key == "order") {
        if (Check(value, {"order", Kind::Int, false, -100000, 100000}, "")) doc.order = value.get<int>();
      } else if (key == "fallPlane") {
        if (Check(value, {"fallPlane", Kind::Number, false, -kFar, kFar}, "")) doc.fallPlane = value.get<float>();
      } else if (key == "ready") {
        if (Check(value, {"ready", Kind::Bool}, "")) doc.ready = value.get<bool>();
      } else if (key == "style") {
        // The course's own style is the one case that passes a target, so its colours go straight
        // into the document.
        Style(value, "", &doc.style);
      } else if (key == "pieces") {
        if (!value.is_array()) {
          Add("field.type", "", "pieces", "the pieces are a list");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) Piece(value[i], i, doc);
      } else if (key == "waypoints") {
        // Comparing JSON with text is false for any other type, so a list goes on to the test
        // below.
        if (value == "auto") {
          doc.autoWaypoints = true;
          continue;
        }
        if (!value.is_array()) {
          Add("field.type", "", "waypoints", "the waypoints are a list or \"auto\"");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) Waypoint(value[i], i, doc);
      } else if (key == "world") {
        World(value, doc);
      } else if (key == "round") {
        Round(value, doc);
      } else if (key == "waives") {
        Waives(value, doc);
      } else {
        Add("field.unknown", "", key, "a course has no such field");
      }
    }
    // Runs after the loop because waypoints, pieces and the round may stand in any order and refer
    // to one another.
    Names(doc);
    // Skipped without a list of pieces: that mistake has its own finding, and Needs would add one
    // for each piece the kind requires. It also relies on the kind, which may come after the
    // pieces in the file.
    if (j.contains("pieces") && j["pieces"].is_array()) Needs(doc);
  }

  // What the round of the course's kind cannot start without.
  void Needs(const CourseDoc& doc) {
    // Counts pieces by kind as they stand in the document, so one that Piece left out is missing
    // here too.
    auto has = [&](const char* type) {
      return std::any_of(doc.pieces.begin(), doc.pieces.end(), [&](const CoursePiece& p) { return p.type == type; });
    };
    const std::string kind = RoundKindName(doc.kind);
    for (const auto& [type, what] : {std::pair{"startGrid", "a start grid"}, std::pair{"checkpoint", "a checkpoint"},
                                     std::pair{"goal", "a goal"}}) {
      if (!has(type)) Add("piece.missing", "", "pieces", "a " + kind + " course needs " + what);
    }
    const char* rows = doc.kind == RoundKind::Doors         ? "doorRow"
                       : doc.kind == RoundKind::GuessBlocks ? "blockRow"
                                                            : nullptr;
    // A race has no rows, so neither the row piece nor rowsLeadTo is asked of it.
    if (!rows) return;
    if (!has(rows)) Add("piece.missing", "", "pieces", "a " + kind + " course needs a " + rows);
    if (doc.round.rowsLeadTo.empty())
      Add("field.missing", "", "round.rowsLeadTo", "a " + kind + " course says where its last row leads");
  }

  // Only codes the checks give: a misspelt one would set nothing aside and say nothing.
  void Waives(const Json& value, CourseDoc& doc) {
    if (!value.is_array()) {
      Add("field.type", "", "waives", "a list of course check codes");
      return;
    }
    // The list comes from the checks themselves, so a new code can be waived without a change
    // here.
    const std::vector<std::string_view>& codes = CourseCheckCodes();
    for (const Json& code : value) {
      if (!code.is_string()) {
        Add("field.type", "", "waives", Shown(code) + " is not a course check code");
      } else if (std::find(codes.begin(), codes.end(), code.get<std::string>()) == codes.end()) {
        Add("field.range", "", "waives", Shown(code) + " is not a course check code");
      } else {
        doc.waives.push_back(code.get<std::string>());
      }
    }
  }

  // Names the graph and the round refer to must be there, once each.
  void Names(const CourseDoc& doc) {
    // Counts how often each piece name occurs; the phases further down are looked up in the same
    // map.
    std::map<std::string, int> pieces;
    for (const CoursePiece& p : doc.pieces) {
      // Reports at the second use and not again, so a name used three times gives one finding.
      if (++pieces[p.name] == 2) Add("piece.duplicate", p.name, "name", "two pieces have this name");
    }
    std::map<std::string, int> nodes;
    for (const CourseWaypoint& w : doc.waypoints) {
      // An empty name is not counted, as Waypoint has already reported it and two of them are no
      // duplicate.
      if (!w.name.empty() && ++nodes[w.name] == 2)
        Add("piece.duplicate", "waypoint " + w.name, "name", "two waypoints have this name");
    }
    for (const CourseWaypoint& w : doc.waypoints) {
      for (const std::string& n : w.next) {
        // count is used and not operator[], which would add the missing name and make the next
        // lookup of it succeed.
        if (!nodes.count(n)) Add("waypoint.unknown", "waypoint " + w.name, "next", "no waypoint is called '" + n + "'");
      }
    }
    for (const auto* list : {&doc.round.startWaypoints, &doc.round.rowsLeadTo}) {
      for (const std::string& n : *list) {
        // With "auto" the file lists no waypoints, so there is nothing here to compare the names
        // with.
        if (!nodes.count(n) && !doc.autoWaypoints)
          Add("waypoint.unknown", "", list == &doc.round.startWaypoints ? "round.startWaypoints" : "round.rowsLeadTo",
              "no waypoint is called '" + n + "'");
      }
    }
    for (const CoursePiece& p : doc.pieces) {
      const auto phase = p.settings.find("phase");
      // Degrees and "random" refer to no other piece.
      if (phase == p.settings.end() || !phase->is_object()) continue;
      const auto same = phase->find("sameAs");
      if (same != phase->end() && same->is_string()) {
        const std::string other = same->get<std::string>();
        if (!pieces.count(other)) Add("piece.unknown", p.name, "phase", "no piece is called '" + other + "'");
      }
    }
  }

 private:
  std::string file_;
  // A reference to the caller's list, which must outlive the reader.
  std::vector<CourseFinding>& findings_;
};

// One value of a line: compact, with a space after each comma and colon.
std::string Compact(const Json& j) {
  // dump without an indent puts no spaces between tokens, so adding one after each comma and colon
  // gives {"at": [1, 2]}. Text in quotes is followed in the same way as in Nesting, so a name such
  // as "a,b" stays as it is.
  const std::string text = j.dump();
  std::string out;
  bool inString = false, escaped = false;
  for (const char c : text) {
    out += c;
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ',' || c == ':') {
      out += ' ';
    }
  }
  return out;
}

}  // namespace

// These words are part of the file format: Reader compares against them and WriteCourseText writes
// them, so changing one makes existing course files fail to read.
const char* StageName(LevelInfo::Type stage) {
  switch (stage) {
    case LevelInfo::Type::Beginning:
      return "beginning";
    case LevelInfo::Type::Middle:
      return "middle";
    case LevelInfo::Type::End:
      return "end";
    case LevelInfo::Type::Menu:
      return "menu";
  }
  return "beginning";
}

// Also part of the format, and used in the wording of findings. A new kind needs a case here and a
// comparison in Reader::Course.
const char* RoundKindName(RoundKind kind) {
  switch (kind) {
    case RoundKind::Race:
      return "race";
    case RoundKind::Doors:
      return "doors";
    case RoundKind::GuessBlocks:
      return "guessBlocks";
  }
  return "race";
}

// Replaces whatever doc held, also when reading fails. An empty list of findings means the text
// passed each check made here; the built course is judged elsewhere, by CheckCourse.
std::vector<CourseFinding> ReadCourseText(const std::string& text, const std::string& file, CourseDoc& doc) {
  std::vector<CourseFinding> findings;
  Reader reader(file, findings);
  doc = CourseDoc{};
  // Zero is no valid version, so a document whose version was not read cannot pass for a current
  // one.
  doc.version = 0;
  // Has to come before the parse, which is what the limit protects.
  if (Nesting(text, kMaxNesting) > kMaxNesting) {
    reader.Add("course.nesting", "", "", "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    return findings;
  }
  Json j;
  try {
    j = Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // The library's messages open with a tag such as [json.exception.parse_error.101] and a space.
    // Cutting two characters past the bracket leaves the part a reader of the findings can use;
    // without a tag the message stays whole.
    const size_t cut = what.find("] ");
    reader.Add("course.syntax", "", "", cut == std::string::npos ? what : what.substr(cut + 2));
    return findings;
  }
  reader.Course(j, doc);
  return findings;
}

std::vector<CourseFinding> ReadCourseFile(const std::filesystem::path& path, CourseDoc& doc) {
  // Binary mode hands over the bytes as stored, without translating line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The same promise as ReadCourseText: after a failure the document holds nothing from before.
    doc = CourseDoc{};
    return {{.code = "course.unreadable", .file = path.string(), .piece = "", .field = "",
             .detail = "cannot be read"}};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadCourseText(text.str(), path.string(), doc);
}

// Starts from the default world and passes each current value as its own fallback, so a course
// changes just what it names. It reports nothing, and a document without a world gives the default
// unchanged.
CourseWorld WorldOf(const CourseDoc& doc) {
  CourseWorld w = DefaultWorld();
  const Json& world = doc.world;
  if (!world.is_object()) return w;
  EnvironmentLook& l = w.look;
  // Stands in for a part that is missing or switched off. It is an object and not null because
  // value() below throws on anything else, and it is a local of the whole function because part
  // returns references to it.
  const Json none = Json::object();
  // The return type is spelled out to hand back a reference; a deduced one would copy the part at
  // each call.
  auto part = [&](const char* key) -> const Json& {
    const auto it = world.find(key);
    return it != world.end() && it->is_object() ? *it : none;
  };
  const Json& sky = part("sky");
  l.skyTop = Rgb(sky, "top", l.skyTop);
  l.skyHorizon = Rgb(sky, "horizon", l.skyHorizon);
  l.skyBottom = Rgb(sky, "bottom", l.skyBottom);
  const Json& ambient = part("ambient");
  l.ambientSky = Rgb(ambient, "sky", l.ambientSky);
  l.ambientGround = Rgb(ambient, "ground", l.ambientGround);
  const Json& fog = part("fog");
  l.fogColor = Rgb(fog, "colour", l.fogColor);
  l.fogStart = F(fog, "start", l.fogStart);
  l.fogEnd = F(fog, "end", l.fogEnd);
  const Json& sun = part("sun");
  w.sunAzimuth = F(sun, "azimuth", w.sunAzimuth);
  w.sunElevation = F(sun, "elevation", w.sunElevation);
  w.sunColor = C(sun, "colour", w.sunColor);
  w.sunIntensity = F(sun, "intensity", w.sunIntensity);
  l.sunSize = F(sun, "size", l.sunSize);
  l.sunGlow = F(sun, "glow", l.sunGlow);
  l.sunDiscColor = Rgb(sun, "disc", l.sunDiscColor);
  const Json& clouds = part("clouds");
  l.cloudCover = F(clouds, "cover", l.cloudCover);
  l.cloudHeight = F(clouds, "height", l.cloudHeight);
  l.cloudScale = F(clouds, "scale", l.cloudScale);
  l.cloudDrift = V2(clouds, "drift", l.cloudDrift);
  l.cloudColor = Rgb(clouds, "colour", l.cloudColor);
  l.cloudShade = Rgb(clouds, "shade", l.cloudShade);
  // A boolean sets the switch and an object sets the details. With an object the switch keeps the
  // default world's value.
  if (const auto sea = world.find("sea"); sea != world.end() && sea->is_boolean()) l.sea = sea->get<bool>();
  const Json& sea = part("sea");
  l.seaHeight = F(sea, "height", l.seaHeight);
  l.seaScale = F(sea, "scale", l.seaScale);
  l.seaFadeEnd = F(sea, "fadeEnd", l.seaFadeEnd);
  l.seaColor = Rgb(sea, "colour", l.seaColor);
  l.seaShade = Rgb(sea, "shade", l.seaShade);
  const Json& skyline = part("skyline");
  for (const auto& [name, kind] : kSkylines) {
    // A name that matches nothing, the empty one of a missing kind included, leaves the default
    // skyline.
    if (skyline.value("kind", std::string()) == name) w.skyline = kind;
  }
  w.skylineFar = C(skyline, "far", w.skylineFar);
  w.skylineNear = C(skyline, "near", w.skylineNear);
  // Negative seeds are raised to 0 before the conversion, which would otherwise turn -5 into
  // 4294967291.
  w.skylineSeed = uint32_t(std::max(0, I(skyline, "seed", int(w.skylineSeed))));
  // Works like the sea: a boolean here switches the dress on or off, and the object below gives
  // its colours.
  if (const auto b = world.find("bunting"); b != world.end() && b->is_boolean()) w.dress = b->get<bool>();
  const Json& bunting = part("bunting");
  w.bunting = ColourList(bunting, "colours", w.bunting);
  w.pole = C(bunting, "pole", w.pole);
  const Json& scenery = part("scenery");
  w.leaves = ColourList(scenery, "leaves", w.leaves);
  w.flowers = ColourList(scenery, "flowers", w.flowers);
  w.islandGround = C(scenery, "ground", w.islandGround);
  w.islandRock = C(scenery, "rock", w.islandRock);
  w.birds = C(scenery, "birds", w.birds);
  w.balloonColours = ColourList(scenery, "balloons", w.balloonColours);
  return w;
}

// Builds the outer layout by hand, because the library's indented output would spread each vector
// over several lines. Text values go through Json so that quotes and backslashes are escaped. The
// fixed order of keys keeps the difference between two saved versions small.
std::string WriteCourseText(const CourseDoc& doc) {
  std::string out = "{\n";
  // Each call ends in a comma, which holds because the pieces, waypoints and round are always
  // written after these lines.
  auto line = [&](const std::string& key, const std::string& value, bool last = false) {
    out += "  \"" + key + "\": " + value + (last ? "\n" : ",\n");
  };
  line("version", std::to_string(doc.version));
  line("id", Json(doc.id).dump());
  line("name", Json(doc.name).dump());
  line("kind", Json(RoundKindName(doc.kind)).dump());
  Json stages = Json::array();
  for (const LevelInfo::Type s : doc.stages) stages.push_back(StageName(s));
  line("stages", Compact(stages));
  line("order", std::to_string(doc.order));
  line("style", Compact(StyleJson(doc.style)));
  line("fallPlane", Compact(Number(doc.fallPlane)));
  // An empty world is left out, which reads back as the default world.
  if (doc.world.is_object() && !doc.world.empty()) {
    out += "  \"world\": {\n";
    size_t i = 0;
    for (const auto& [key, value] : doc.world.items()) {
      // i is raised before the comparison, so with three parts it is 3 at the last one, which gets
      // no comma.
      out += "    " + Json(key).dump() + ": " + Compact(value) + (++i < doc.world.size() ? ",\n" : "\n");
    }
    out += "  },\n";
  }
  if (doc.ready) line("ready", "true");

  out += "  \"pieces\": [\n";
  for (size_t i = 0; i < doc.pieces.size(); ++i) {
    const CoursePiece& p = doc.pieces[i];
    Json j = Json::object();
    // The kind and name are put in first and so lead the line. Reader::Piece keeps both out of the
    // settings, so the loop below does not overwrite them.
    j["piece"] = p.type;
    j["name"] = p.name;
    for (const auto& [key, value] : p.settings.items()) j[key] = value;
    out += "    " + Compact(j) + (i + 1 < doc.pieces.size() ? ",\n" : "\n");
  }
  out += "  ],\n";

  // A document read with "auto" holds no waypoints, so the loop adds nothing between this line and
  // the round.
  if (doc.autoWaypoints) out += "  \"waypoints\": \"auto\",\n";
  if (!doc.autoWaypoints) out += "  \"waypoints\": [\n";
  for (size_t i = 0; i < doc.waypoints.size(); ++i) {
    const CourseWaypoint& w = doc.waypoints[i];
    // A default waypoint to compare with, so the yaw is written only where it says something new.
    // Radius and place are written every time.
    const CourseWaypoint defaults;
    Json j = Json::object();
    j["name"] = w.name;
    j["at"] = Triple(w.at);
    j["radius"] = Number(w.radius);
    if (w.stopJump) j["stopJump"] = true;
    if (w.directionOnly) j["directionOnly"] = true;
    if (w.yaw != defaults.yaw) j["yaw"] = Number(w.yaw);
    j["next"] = w.next;
    out += "    " + Compact(j) + (i + 1 < doc.waypoints.size() ? ",\n" : "\n");
  }
  if (!doc.autoWaypoints) out += "  ],\n";

  const CourseRoundNumbers& r = doc.round;
  out += "  \"round\": {\n";
  // Gathered first because several entries are optional, and the comma depends on which one turns
  // out to be last.
  std::vector<std::pair<std::string, std::string>> numbers;
  if (r.hasFlightStart) numbers.emplace_back("flightStart", Compact(PoseJson(r.flightStart)));
  if (r.hasFlightEnd) numbers.emplace_back("flightEnd", Compact(PoseJson(r.flightEnd)));
  numbers.emplace_back("flightSeconds", Compact(Number(r.flightSeconds)));
  // The front is always included, since Reader::Round skips a ceremony without one.
  Json ceremony{{"front", Triple(r.ceremonyFront)}, {"perRow", r.perRow}};
  if (r.ceremonyStyle.is_object() && !r.ceremonyStyle.empty()) ceremony["style"] = r.ceremonyStyle;
  numbers.emplace_back("ceremony", Compact(ceremony));
  if (!r.startWaypoints.empty()) numbers.emplace_back("startWaypoints", Compact(Json(r.startWaypoints)));
  if (!r.rowsLeadTo.empty()) numbers.emplace_back("rowsLeadTo", Compact(Json(r.rowsLeadTo)));
  for (size_t i = 0; i < numbers.size(); ++i) {
    out += "    \"" + numbers[i].first + "\": " + numbers[i].second + (i + 1 < numbers.size() ? ",\n" : "\n");
  }
  // The waives come last and are left out when there are none, so the comma after the round's
  // bracket depends on them.
  out += doc.waives.empty() ? "  }\n}\n" : "  },\n  \"waives\": " + Compact(Json(doc.waives)) + "\n}\n";
  return out;
}

}  // namespace romp
