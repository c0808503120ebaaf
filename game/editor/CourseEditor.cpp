/*
 * Edits a course document in memory, with undo and redo kept as whole copies of that document. An
 * edit such as Move or Size finds its piece by name, works out the new value and returns early if
 * nothing would change. Otherwise it calls Record before touching the document and Changed after
 * it. Piece settings stay JSON throughout, so the code that writes and reads course files also
 * serves to compare two courses and to vet a value before it is set.
 */
#include "game/editor/CourseEditor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/DataFile.h"
#include "engine/ui/Utf8.h"
#include "game/editor/EditorChecks.h"
#include "game/rules/SaveData.h"

namespace romp {
namespace {

using Json = nlohmann::ordered_json;

Json Triple(const Vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

// All or nothing: one entry that is no number, or a wrong count, gives the whole fallback rather
// than a half-read point.
Vec3 ReadTriple(const Json& j, const Vec3& fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  for (const Json& n : j)
    if (!n.is_number()) return fallback;
  return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// The places a piece has: where "at" is, or a ramp's two ends, and a checkpoint's respawn.
constexpr const char* kPlaces[] = {"at", "foot", "top", "respawn"};

// Pieces whose size is one length rather than a box.
const char* LengthOf(const std::string& type) {
  if (type == "sweeper") return "armLength";
  if (type == "bumper" || type == "grove" || type == "tiles") return "radius";
  if (type == "ramp") return "width";
  if (type == "pusher") return "distance";
  if (type == "doorRow") return "doorWidth";
  return nullptr;
}

bool HasTurn(const std::string& type) {
  static const std::set<std::string> turning = {"block", "checkpoint", "goal", "startGrid", "tiles", "doorRow",
                                                "blockRow"};
  return turning.count(type) > 0;
}

// A piece's settings read back as the file reader reads them: no finding for this piece.
bool ReadsBack(const CourseDoc& doc, const std::string& piece) {
  // The whole document makes the round trip, but findings about other pieces are passed over, so a
  // fault elsewhere does not block an edit here.
  CourseDoc read;
  for (const CourseFinding& f : ReadCourseText(WriteCourseText(doc), "editor", read)) {
    if (f.piece == piece) return false;
  }
  return true;
}

}  // namespace

// A type listed here needs its own branch in NewPieceSettings, or Add refuses it and returns an
// empty name.
const std::vector<std::string>& PalettePieces() {
  static const std::vector<std::string> pieces = {
      "startGrid", "island",  "block",   "ramp",   "checkpoint", "goal",     "jumpVolume",
      "sweeper",   "shuttle", "seesaw",  "bumper", "pusher",     "cannon",   "tiles",
      "doorRow",   "blockRow", "marker", "grove",  "box"};
  return pieces;
}

// Takes a point on the floor and lifts some types by half their height: a checkpoint 3 high gets
// its "at" 1.5 above the point. An unknown type gives an empty object, which Add reads as a
// refusal.
Json NewPieceSettings(const std::string& type, const Vec3& at) {
  Json s = Json::object();
  s["at"] = Triple(at);
  if (type == "island") {
    s["size"] = Json::array({12, 12});
  } else if (type == "block") {
    s["at"] = Triple(at + Vec3(0.0f, 0.5f, 0.0f));
    s["size"] = Json::array({2, 1, 2});
  } else if (type == "box") {
    s["at"] = Triple(at + Vec3(0.0f, 0.5f, 0.0f));
    s["size"] = Json::array({1, 1, 1});
  } else if (type == "ramp") {
    // A ramp is placed by its two ends alone; Move falls back to "foot" when there is no "at".
    s.erase("at");
    s["foot"] = Triple(at);
    s["top"] = Triple(at + Vec3(0.0f, 1.0f, 4.0f));
    s["width"] = 4;
  } else if (type == "checkpoint") {
    s["at"] = Triple(at + Vec3(0.0f, 1.5f, 0.0f));
    s["size"] = Json::array({10, 3, 4});
  } else if (type == "goal") {
    s["size"] = Json::array({10, 3, 2});
  } else if (type == "jumpVolume") {
    s["at"] = Triple(at + Vec3(0.0f, 0.75f, 0.0f));
    s["size"] = Json::array({8, 1.5, 1});
  } else if (type == "startGrid") {
    s["at"] = Triple(at + Vec3(0.0f, 0.05f, 0.0f));
    s["perRow"] = 8;
    s["spacing"] = 1.5;
  } else if (type == "sweeper") {
    s["armLength"] = 10;
    s["speed"] = 60;
    s["phase"] = "random";
  } else if (type == "shuttle") {
    s["size"] = Json::array({4, 0.5, 4});
    s["travel"] = Json::array({1, 0, 0});
    s["distance"] = 4;
  } else if (type == "seesaw") {
    s["size"] = Json::array({6, 0.5, 8});
  } else if (type == "bumper") {
    s["radius"] = 1;
  } else if (type == "pusher") {
    s["distance"] = 3;
  } else if (type == "cannon") {
    s["aim"] = Json::array({0, 0, -1});
    s["period"] = 2;
  } else if (type == "tiles") {
    s["columns"] = 4;
    s["rows"] = 4;
  } else if (type == "doorRow") {
    s["doorways"] = 5;
  } else if (type == "blockRow") {
    s["blocks"] = 3;
  } else if (type == "grove") {
    s["radius"] = 3;
  } else if (type == "marker") {
    s["at"] = Triple(at + Vec3(0.0f, 4.0f, 0.0f));
  } else {
    return Json::object();
  }
  return s;
}

// Works on decoded characters, not bytes, so the limit cannot cut an accented letter in half.
// Control characters are dropped before they count towards it.
std::string CleanCourseName(const std::string& name, const std::string& fallback) {
  std::u32string kept;
  for (const char32_t c : Utf8::Decode(name)) {
    if (c < 0x20 || c == 0x7F) continue;
    kept.push_back(c);
    if (kept.size() == size_t(kPlayerNameLimit)) break;
  }
  return kept.empty() ? fallback : Utf8::Encode(kept);
}

// Keeps letters and digits byte by byte; in the C locale "Año 2" becomes "OwnAo2". Different names
// can share an id, which is why SaveNew looks for a free one.
std::string PlayerCourseId(const std::string& name) {
  std::string id = "Own";
  for (const unsigned char c : name) {
    if (std::isalnum(c)) id.push_back(static_cast<char>(c));
  }
  return id == "Own" ? "OwnCourse" : id;
}

// Two courses are the same when they would be written as the same text.
bool SameCourse(const CourseDoc& a, const CourseDoc& b) {
  return WriteCourseText(a) == WriteCourseText(b);
}

CourseDoc CourseEditor::NewCourse(const std::string& name) {
  CourseDoc doc;
  doc.name = CleanCourseName(name);
  doc.id = PlayerCourseId(doc.name);
  doc.kind = RoundKind::Race;
  doc.stages = {LevelInfo::Type::Beginning};
  // Well aside from anything a course is built on, below it, out of the flight's way.
  doc.round.ceremonyFront = Vec3(-90.0f, -20.0f, 0.0f);
  // The bots' graph is made from the pieces each time the course is built, so it follows every edit.
  doc.autoWaypoints = true;
  return doc;
}

// The parameter is already moved from when saved_ is set, so saved_ copies doc_. This needs doc_
// to be declared before saved_ in the class.
CourseEditor::CourseEditor(CourseDoc doc) : doc_(std::move(doc)), saved_(doc_) {}

const CoursePiece* CourseEditor::Find(const std::string& piece) const {
  for (const CoursePiece& p : doc_.pieces)
    if (p.name == piece) return &p;
  return nullptr;
}

CoursePiece* CourseEditor::Piece(const std::string& name) {
  for (CoursePiece& p : doc_.pieces)
    if (p.name == name) return &p;
  return nullptr;
}

// Must run before the edit, as it stores the document as it stands. Inside a gesture only the
// first edit stores a copy, so a drag made of thirty moves is undone in one step.
void CourseEditor::Record() {
  if (gesture_ > 0) {
    if (gestureRecorded_) return;
    gestureRecorded_ = true;
  }
  // Copied, not moved: callers hold pointers and iterators into doc_.pieces across this call.
  undo_.push_back(doc_);
  redo_.clear();
}

// Runs after Record, so the copy kept for undo still has the old ready flag and Undo brings it
// back.
void CourseEditor::Changed() {
  doc_.ready = false;
}

// Gestures may nest: the depth is counted, and only the outermost one starts a new undo step.
void CourseEditor::BeginGesture() {
  if (gesture_++ == 0) gestureRecorded_ = false;
}

void CourseEditor::EndGesture() {
  if (gesture_ > 0) --gesture_;
}

// Rounds to the nearest multiple: 3.3 with a step of 0.5 gives 3.5.
float CourseEditor::Snap(float value, float step) const {
  if (!snap || step <= 0.0f) return value;
  return std::round(value / step) * step;
}

// Heights snap twice as finely as the ground plane: a grid of 1 allows heights of 0.5.
Vec3 CourseEditor::SnapPoint(const Vec3& p) const {
  return Vec3(Snap(p.x, grid), Snap(p.y, grid * 0.5f), Snap(p.z, grid));
}

// Takes the lowest free number, so "ramp" gives "Ramp1" and a deleted piece's name can come back.
// Names must stay unique because edits find pieces by them.
std::string CourseEditor::FreshName(const std::string& type) const {
  std::string stem = type;
  stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
  for (int n = 1;; ++n) {
    const std::string name = stem + std::to_string(n);
    if (!Find(name)) return name;
  }
}

std::string CourseEditor::Add(const std::string& type, const Vec3& at) {
  Json settings = NewPieceSettings(type, SnapPoint(at));
  if (settings.empty()) return {};
  Record();
  CoursePiece piece{type, FreshName(type), std::move(settings)};
  doc_.pieces.push_back(piece);
  Changed();
  return piece.name;
}

bool CourseEditor::Move(const std::string& name, const Vec3& by) {
  CoursePiece* piece = Piece(name);
  if (!piece) return false;
  // The piece's main place lands on the grid; its other places keep where they stand from it.
  const char* main = piece->settings.contains("at") ? "at" : "foot";
  const Vec3 from = ReadTriple(piece->settings[main], Vec3(0.0f));
  // The target is snapped, not the step. With a grid of 1, a piece at x = 1.3 moved by 0.4 lands
  // on 2, a shift of 0.7; one at 2 moved by 0.3 stays put and leaves no undo step.
  const Vec3 shift = SnapPoint(from + by) - from;
  if (glm::length(shift) < 1e-5f) return false;
  Record();
  for (const char* place : kPlaces) {
    if (piece->settings.contains(place))
      piece->settings[place] = Triple(ReadTriple(piece->settings[place], Vec3(0.0f)) + shift);
  }
  Changed();
  return true;
}

bool CourseEditor::Turn(const std::string& name, float degrees) {
  CoursePiece* piece = Piece(name);
  if (!piece || !HasTurn(piece->type)) return false;
  const float from = piece->settings.value("turn", 0.0f);
  // Kept above -180 and up to 180: 165 plus 30 is 195, stored as -165.
  float to = Snap(from + degrees, turnStep);
  while (to > 180.0f) to -= 360.0f;
  while (to <= -180.0f) to += 360.0f;
  if (std::abs(to - from) < 1e-4f) return false;
  Record();
  piece->settings["turn"] = to;
  Changed();
  return true;
}

bool CourseEditor::Size(const std::string& name, const Vec3& steps) {
  CoursePiece* piece = Piece(name);
  if (!piece) return false;
  const float step = grid > 0.0f ? grid : 0.5f;
  Json& s = piece->settings;
  if (s.contains("size") && s["size"].is_array()) {
    Json size = s["size"];
    // A size of two numbers is width and depth, so its second entry follows the z step; with
    // three, the second is the height.
    const float by[3] = {steps.x, size.size() == 2 ? steps.z : steps.y, steps.z};
    bool changed = false;
    for (size_t i = 0; i < size.size() && i < 3; ++i) {
      const float from = size[i].get<float>();
      // Never smaller than one step: 4 less five steps of 1 would be -1 and becomes 1.
      const float to = std::max(step, Snap(from + by[i] * step, step));
      if (std::abs(to - from) > 1e-5f) changed = true;
      size[i] = to;
    }
    if (!changed) return false;
    // Only the local copy has changed so far, so the undo step still gets the old size.
    Record();
    s["size"] = size;
    Changed();
    return true;
  }
  const char* length = LengthOf(piece->type);
  if (!length) return false;
  // A single length has no axis, so steps along any of the three count, and opposite ones cancel
  // out.
  const float amount = steps.x + steps.y + steps.z;
  if (amount == 0.0f) return false;
  const float from = s.value(length, 1.0f);
  const float to = std::max(step, Snap(from + amount * step, step));
  if (std::abs(to - from) < 1e-5f) return false;
  Record();
  s[length] = to;
  Changed();
  return true;
}

bool CourseEditor::Set(const std::string& name, const std::string& field, const Json& value) {
  CoursePiece* piece = Piece(name);
  // Type and name are held beside the settings, not in them, so they cannot be set here.
  if (!piece || field == "piece" || field == "name" || field.empty()) return false;
  if (piece->settings.contains(field) && piece->settings[field] == value) return false;
  // The value is tried on a copy first; one the reader objects to leaves neither a change nor an
  // undo step.
  CourseDoc trial = doc_;
  for (CoursePiece& p : trial.pieces)
    if (p.name == name) p.settings[field] = value;
  if (!ReadsBack(trial, name)) return false;
  Record();
  piece->settings[field] = value;
  Changed();
  return true;
}

std::string CourseEditor::Copy(const std::string& name) {
  const CoursePiece* piece = Find(name);
  if (!piece) return {};
  CoursePiece copy = *piece;
  copy.name = FreshName(piece->type);
  // Two grid steps aside, so the copy does not hide inside the original.
  const Vec3 shift(2.0f * (grid > 0.0f ? grid : 0.5f), 0.0f, 0.0f);
  for (const char* place : kPlaces) {
    if (copy.settings.contains(place))
      copy.settings[place] = Triple(ReadTriple(copy.settings[place], Vec3(0.0f)) + shift);
  }
  Record();
  // This may reallocate the list, so piece must not be used from here on.
  doc_.pieces.push_back(std::move(copy));
  Changed();
  return doc_.pieces.back().name;
}

bool CourseEditor::Delete(const std::string& name) {
  const auto it = std::find_if(doc_.pieces.begin(), doc_.pieces.end(),
                               [&](const CoursePiece& p) { return p.name == name; });
  if (it == doc_.pieces.end()) return false;
  Record();
  doc_.pieces.erase(it);
  Changed();
  return true;
}

bool CourseEditor::Rename(const std::string& name) {
  // A name with nothing usable in it falls back to the present one, and so counts as no change.
  const std::string clean = CleanCourseName(name, doc_.name);
  if (clean == doc_.name) return false;
  Record();
  doc_.name = clean;
  doc_.id = PlayerCourseId(clean);
  Changed();
  return true;
}

// Swaps whole documents, so a pointer got from Find earlier no longer belongs to the current one.
bool CourseEditor::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(doc_));
  doc_ = std::move(undo_.back());
  undo_.pop_back();
  return true;
}

bool CourseEditor::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(doc_));
  doc_ = std::move(redo_.back());
  redo_.pop_back();
  return true;
}

void CourseEditor::FinishedTryOut(const CourseDoc& tried) {
  CourseDoc a = tried, b = doc_;
  // The flag is levelled on both sides so that only the course itself is compared; if it was
  // edited since the try-out began, the result does not count.
  a.ready = b.ready = false;
  if (!SameCourse(a, b) || doc_.ready) return;
  if (!Findings().empty()) return;
  // Not an undo step: being ready is a fact about the course, not a change to it.
  doc_.ready = true;
}

std::vector<CourseFinding> CourseEditor::Findings() const {
  return CheckEditedCourse(doc_);
}

Result<void> CourseEditor::Save(const std::filesystem::path& path) {
  CourseDoc written = doc_;
  // A file that gave no graph of its own is saved asking for the one made from its pieces.
  if (written.waypoints.empty()) written.autoWaypoints = true;
  Result<void> saved = ReplaceDataFile(path, WriteCourseText(written));
  // Only a successful write moves the saved state on. It takes doc_ rather than written, so the
  // two match right after a save.
  if (saved) saved_ = doc_;
  return saved;
}

Result<std::filesystem::path> CourseEditor::SaveNew(const std::filesystem::path& folder) {
  const std::string stem = PlayerCourseId(doc_.name);
  std::string id = stem;
  std::error_code ec;
  // Tries the plain id, then 2, 3 and so on. With the error code, a failed lookup does not throw
  // but counts as a free name.
  for (int n = 2; std::filesystem::exists(folder / (id + ".json"), ec); ++n) id = stem + std::to_string(n);
  // Not an undo step: the id follows the file, not the player's hand.
  doc_.id = id;
  const std::filesystem::path file = folder / (id + ".json");
  // The id had to be set before this, as it is written into the file; it stays set even if the
  // write fails.
  if (Result<void> saved = Save(file); !saved) return Fail(saved.Error(), saved.ErrorCode());
  return file;
}

// An editor comes back even when reading went wrong, so the caller must look at the findings,
// which replace whatever the list held.
CourseEditor CourseEditor::Open(const std::filesystem::path& path, std::vector<CourseFinding>& findings) {
  CourseDoc doc;
  findings = ReadCourseFile(path, doc);
  return CourseEditor(std::move(doc));
}

}  // namespace romp
