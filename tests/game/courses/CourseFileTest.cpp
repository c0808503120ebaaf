/*
 * Takes one small example course out of the format's own documentation, breaks or extends it as
 * JSON, and checks what the reader, the writer, the round builder and the game program make of the
 * result. Most of the in-process tests follow one path: example text, edited JSON, a read into a
 * document with its findings, then a write and a second read that must agree. Two of them also
 * build the document into a scene to look at its waypoints or its sweepers. The folder tests write
 * files into a run folder and either read that folder directly or start the game on them and
 * search its output. The random phases come from the global random source, so a test that predicts
 * them has to seed it again just before it builds the scene.
 */
#include "game/courses/CourseFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "game/menu/Scenes.h"
#include "game/courses/CourseCatalogue.h"
#include "game/courses/CourseFileValues.h"
#include "game/courses/CourseKit.h"
#include "game/core/Waypoint.h"
#include "game/obstacles/Rotator.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using course_file::V3;

// Leads two levels up from the compiled-in support folder, so the documentation and the course
// data are found whatever folder the tests are started from.
const fs::path kSourceDir = fs::path(ROMP_TEST_SUPPORT_DIR) / ".." / "..";

// The format's own example in docs/courses.md: a small sound course that the cases below break one way
// each, and the course a new file in the data folder is played as.
std::string Example() {
  const std::string doc = test::ReadBytes(kSourceDir / "docs" / "courses.md");
  // The opening fence with its line break is 8 characters long, hence the 8 added below: the
  // course text starts right after it, and the search for the closing fence can not match the
  // opening one. The first json block of the document is the one taken, so an earlier one would
  // replace the example.
  const size_t start = doc.find("```json\n");
  const size_t end = doc.find("```", start + 8);
  // A missing fence gives an empty text. The tests that parse it as JSON then stop with a parse
  // error instead of running on half a course.
  if (start == std::string::npos || end == std::string::npos) return {};
  return doc.substr(start + 8, end - start - 8);
}

// Reads from memory under a made-up path. The path is what the findings have to begin with, for
// sound texts as well as broken ones.
std::vector<CourseFinding> Read(const std::string& text, CourseDoc& doc) {
  return ReadCourseText(text, "courses/broken.json", doc);
}

// Pins down what the other tests build on: an example without findings, its id and its number of
// pieces. An edit of the example in the documentation has to be carried over here.
TEST(CourseFile, TheFormatsExampleIsASoundRace) {
  CourseDoc doc;
  const std::vector<CourseFinding> findings = Read(Example(), doc);
  for (const CourseFinding& f : findings) ADD_FAILURE() << f.Line();
  EXPECT_EQ(doc.id, "TinyHop");
  EXPECT_EQ(doc.kind, RoundKind::Race);
  ASSERT_EQ(doc.stages, std::vector<LevelInfo::Type>{LevelInfo::Type::Beginning});
  EXPECT_EQ(doc.pieces.size(), 8u);
  // Has to stop the test on a mismatch, because the first waypoint is indexed next.
  ASSERT_EQ(doc.waypoints.size(), 5u);
  // The repeats stay: they weight the bots' choice.
  EXPECT_EQ(doc.waypoints[0].next, (std::vector<std::string>{"Left", "Left", "Right"}));
}

// One row of the fault table: a single change to the example and the single finding it must give.
// A change made in the JSON returns an empty string, which tells the test to write out the edited
// JSON. A text of its own is for faults that a JSON value can not hold, such as a doubled comma.
struct BadCase {
  const char* what;
  std::function<std::string(Json&)> breakIt;  // changes the example, or returns a text of its own
  const char* code;
  // Empty when the fault belongs to the course as a whole; the finding's piece must then be empty
  // too.
  const char* piece;
  // A setting inside another is named by its path with dots, such as style.floor; empty for faults
  // of the text itself.
  const char* field;
};

// The test library finds this by argument lookup, so it has to stay in the namespace of BadCase. A
// failing case is then shown by its description instead of by its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadCourseFile : public ::testing::TestWithParam<BadCase> {};

// Each fault gives exactly one finding, with its code, naming the file, the piece and the field.
TEST_P(BadCourseFile, GivesOneFindingNamingFilePieceAndField) {
  const BadCase& c = GetParam();
  Json j = Json::parse(Example());
  // Has to run before the text is chosen below, since it edits j in place.
  const std::string own = c.breakIt(j);
  CourseDoc doc;
  const std::vector<CourseFinding> findings = Read(own.empty() ? j.dump(2) : own, doc);
  // More than one finding fails as well as none, so a fault may not set off further findings in
  // its wake. The list of lines is put together only when the check fails, and stopping here keeps
  // front() off an empty list.
  ASSERT_EQ(findings.size(), 1u) << [&] {
    std::string all;
    for (const CourseFinding& f : findings) all += f.Line() + "\n";
    return all;
  }();
  const CourseFinding& f = findings.front();
  EXPECT_EQ(f.code, c.code);
  EXPECT_EQ(f.piece, c.piece);
  EXPECT_EQ(f.field, c.field);
  const std::string line = f.Line();
  // A finding is printed as one line, so a line break from the file's text or the parser's message
  // may not get into it.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // A reverse search from position 0 can match only at the start, which makes this a test of the
  // prefix.
  EXPECT_EQ(line.rfind("courses/broken.json:", 0), 0u) << line;
  // Skipped for an empty name, where the search would be for two quotes side by side.
  if (*c.piece) {
    EXPECT_NE(line.find(std::string("'") + c.piece + "'"), std::string::npos) << line;
  }
  if (*c.field) {
    EXPECT_NE(line.find(std::string("'") + c.field + "'"), std::string::npos) << line;
  }
}

// Gives a reference into j, so assigning through it edits the course. Adding to the pieces can
// move them and leave the reference dangling; copy the piece first when it is to be added again.
Json& PieceNamed(Json& j, const char* name) {
  for (Json& p : j["pieces"]) {
    if (p["name"] == name) return p;
  }
  // Reached when no piece has the name. An assignment then lands in this shared value and the
  // example stays sound, so a fault case with a misspelt piece name fails for want of a finding.
  static Json none;
  return none;
}

// The columns are the description, the change, then the finding's code, piece and field. A row may
// leave only one thing wrong, so some of them also add or remove what their main change would
// otherwise leave missing or dangling.
const BadCase kBadCases[] = {
    {"a syntax error", [](Json&) { return std::string("{\"version\": 1,\n  \"id\": \"TinyHop\",,\n}"); },
     "course.syntax", "", ""},
    {"a 100,000-deep nesting",
     [](Json&) { return "{\"pieces\": " + std::string(100000, '[') + std::string(100000, ']') + "}"; },
     "course.nesting", "", ""},
    {"a newer version", [](Json& j) { j["version"] = kCourseFileVersion + 1; return std::string(); },
     "course.version", "", "version"},
    {"an unknown piece",
     [](Json& j) { PieceNamed(j, "Sweeper")["piece"] = "catapult"; return std::string(); },
     "piece.unknown", "Sweeper", "piece"},
    {"a missing required field",
     [](Json& j) { PieceNamed(j, "Finish").erase("size"); return std::string(); },
     "field.missing", "Finish", "size"},
    {"a course without a kind", [](Json& j) { j.erase("kind"); return std::string(); },
     "field.missing", "", "kind"},
    {"a negative size",
     [](Json& j) { PieceNamed(j, "Finish")["size"] = Json::array({-16, 12}); return std::string(); },
     "field.range", "Finish", "size"},
    {"a speed of 1e30",
     [](Json& j) { PieceNamed(j, "Sweeper")["speed"] = 1e30; return std::string(); },
     "field.range", "Sweeper", "speed"},
    {"a place of the wrong type",
     [](Json& j) { PieceNamed(j, "GoalMarker")["at"] = "over the goal"; return std::string(); },
     "field.type", "GoalMarker", "at"},
    {"a place of two numbers",
     [](Json& j) { PieceNamed(j, "GoalMarker")["at"] = Json::array({0, 6}); return std::string(); },
     "field.type", "GoalMarker", "at"},
    {"a misspelt setting",
     [](Json& j) { PieceNamed(j, "Sweeper")["armLenght"] = 12; return std::string(); },
     "field.unknown", "Sweeper", "armLenght"},
    {"a phase of the wrong kind",
     [](Json& j) { PieceNamed(j, "Sweeper")["phase"] = "soon"; return std::string(); },
     "field.type", "Sweeper", "phase"},
    {"a phase that follows nothing",
     [](Json& j) { PieceNamed(j, "Sweeper")["phase"] = Json{{"plus", 90}}; return std::string(); },
     "field.type", "Sweeper", "phase"},
    {"an unknown stage", [](Json& j) { j["stages"] = Json::array({"final"}); return std::string(); },
     "field.range", "", "stages"},
    {"two pieces of one name",
     [](Json& j) { PieceNamed(j, "GoalMarker")["name"] = "Goal"; return std::string(); },
     "piece.duplicate", "Goal", "name"},
    {"a successor that is no waypoint",
     [](Json& j) { j["waypoints"][1]["next"] = Json::array({"Goall"}); return std::string(); },
     "waypoint.unknown", "waypoint Left", "next"},
    {"waypoints that are neither a list nor made from the pieces",
     [](Json& j) {
       j["waypoints"] = "automatic";
       // These names point into the list that was just replaced. They go too, so that the form of
       // the waypoints stays the only fault.
       j["round"].erase("startWaypoints");
       return std::string();
     },
     "field.type", "", "waypoints"},
    {"a colour that is no colour",
     [](Json& j) { PieceNamed(j, "Finish")["style"]["floor"] = "yellow"; return std::string(); },
     "field.type", "Finish", "style.floor"},
    {"a race without a start grid",
     [](Json& j) {
       // Filters by the kind of piece, not by its name, so the course is left without a grid
       // whatever the example calls it.
       Json kept = Json::array();
       for (const Json& p : j["pieces"]) {
         if (p["piece"] != "startGrid") kept.push_back(p);
       }
       j["pieces"] = kept;
       return std::string();
     },
     "piece.missing", "", "pieces"},
    {"a doors course without a wall of doors",
     [](Json& j) {
       j["kind"] = "doors";
       // A course with rows has to say where they lead, as the guess blocks case below shows. It
       // is given here so that the missing wall of doors is the only finding.
       j["round"]["rowsLeadTo"] = Json::array({"Goal"});
       return std::string();
     },
     "piece.missing", "", "pieces"},
    {"a guess blocks course that does not say where its rows lead",
     [](Json& j) {
       j["kind"] = "guessBlocks";
       // Supplies the row that the new kind needs, which leaves the missing rowsLeadTo as the one
       // fault.
       j["pieces"].push_back(Json{{"piece", "blockRow"}, {"name", "Row1"}, {"at", Json::array({0, 0, 12})}});
       return std::string();
     },
     "field.missing", "", "round.rowsLeadTo"},
    {"a sun below the ground", [](Json& j) { j["world"]["sun"]["elevation"] = -45; return std::string(); },
     "field.range", "", "world.sun.elevation"},
    {"cloud cover over the whole sky and more",
     [](Json& j) { j["world"]["clouds"]["cover"] = 1.5; return std::string(); }, "field.range", "",
     "world.clouds.cover"},
    {"fog that ends before it starts",
     [](Json& j) {
       // The fault is in how the two numbers stand to each other: 60 lies before 120. The finding
       // is expected on the end, not on the start.
       j["world"]["fog"] = Json{{"start", 120}, {"end", 60}};
       return std::string();
     },
     "field.range", "", "world.fog.end"},
    {"a sky colour that is no colour", [](Json& j) { j["world"]["sky"]["top"] = "blue"; return std::string(); },
     "field.type", "", "world.sky.top"},
    {"a skyline of no kind", [](Json& j) { j["world"]["skyline"]["kind"] = "pyramids"; return std::string(); },
     "field.type", "", "world.skyline.kind"},
    {"a part of the world there is none of", [](Json& j) { j["world"]["moon"] = Json::object(); return std::string(); },
     "field.unknown", "", "world.moon"},
    {"a misspelt sun setting", [](Json& j) { j["world"]["sun"]["azimut"] = 20; return std::string(); },
     "field.unknown", "", "world.sun.azimut"},
    {"a sky that can not be switched off", [](Json& j) { j["world"]["sky"] = false; return std::string(); },
     "field.type", "", "world.sky"},
    {"bunting colours given as one colour",
     [](Json& j) { j["world"]["bunting"]["colours"] = "#FFFFFF"; return std::string(); }, "field.type", "",
     "world.bunting.colours"},
    {"balloons in a colour that is no colour",
     [](Json& j) {
       // The first colour is good and the second is not, so the check has to go past the first
       // entry. The finding names the whole list, without the entry's place in it.
       j["pieces"].push_back(Json{{"piece", "balloons"}, {"name", "Balloons1"}, {"at", Json::array({10, 12, 4})},
                                  {"colours", Json::array({"#FF8FB1", "red"})}});
       return std::string();
     },
     "field.type", "Balloons1", "colours"},
    {"bunting with no end to hang from",
     [](Json& j) {
       j["pieces"].push_back(Json{{"piece", "bunting"}, {"name", "GateBunting"}, {"from", Json::array({-6, 4, 20})}});
       return std::string();
     },
     "field.missing", "GateBunting", "to"},
    {"a flock of a thousand birds",
     [](Json& j) {
       j["pieces"].push_back(Json{{"piece", "birds"}, {"name", "Birds1"}, {"at", Json::array({0, 30, 10})},
                                  {"count", 1000}});
       return std::string();
     },
     "field.range", "Birds1", "count"},
};

// Makes one test of each row and names it by the row's index, so a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Faults, BadCourseFile, ::testing::ValuesIn(kBadCases));

// "waypoints": "auto" makes the graph from the pieces: the file reads without the graph's names, writes
// back as it was, and its round starts its bots on the made graph and ends it in the goal.
TEST(CourseFile, AGraphMadeFromThePiecesIsAskedForWithAuto) {
  Json j = Json::parse(Example());
  j["waypoints"] = "auto";
  j["round"].erase("startWaypoints");
  CourseDoc doc;
  const std::vector<CourseFinding> findings = Read(j.dump(2), doc);
  for (const CourseFinding& f : findings) ADD_FAILURE() << f.Line();
  EXPECT_TRUE(doc.autoWaypoints);
  EXPECT_TRUE(doc.waypoints.empty());
  const std::string text = WriteCourseText(doc);
  // The line breaks and the two spaces tie the match to a line of its own at the top level of the
  // file, so the word can not be matched inside some other setting.
  EXPECT_NE(text.find("\n  \"waypoints\": \"auto\",\n"), std::string::npos) << text;
  CourseDoc again;
  EXPECT_TRUE(Read(text, again).empty());
  EXPECT_TRUE(again == doc);

  test::TestWorld world;
  // Declared outside the builder because the round is looked at after the load, while the kit
  // lives only as long as the builder runs.
  CourseRound round;
  world.Load("AutoHop", [&](Scene& scene) {
    CourseKit kit(scene);
    round = BuildCourse(kit, doc);
  });
  ASSERT_FALSE(round.spec.startWaypoints.empty());
  const Waypoint* w = round.spec.startWaypoints.front().Get();
  // Follows the first successor until a waypoint has none. The limit of 100 hops ends the walk if
  // the graph holds a loop; the walk then stops wherever it has got to, and the name check below
  // decides.
  for (int hops = 0; w && !w->nextWaypoints.empty() && hops < 100; ++hops) w = w->nextWaypoints.front().Get();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Owner().name, "Goal");
}

// A shipped course read, written and read again is the same document, and the file is already in the
// form the writer gives, so an editor's save of an untouched course changes nothing.
TEST(CourseFile, EveryShippedCourseSurvivesBeingWrittenAndReadBack) {
  const std::vector<CatalogueCourse>& courses = ShippedCourses();
  // Without this an empty catalogue would pass, as the loop would have nothing to compare.
  ASSERT_FALSE(courses.empty());
  for (const CatalogueCourse& course : courses) {
    const std::string text = WriteCourseText(course.doc);
    CourseDoc again;
    const std::vector<CourseFinding> findings = ReadCourseText(text, course.file.string(), again);
    for (const CourseFinding& f : findings) ADD_FAILURE() << f.Line();
    EXPECT_TRUE(again == course.doc) << course.file;
    // Compares bytes, so spacing, number format and the end of the file count too. A course edited
    // by hand into another layout fails here even when it means the same.
    EXPECT_EQ(text, test::ReadBytes(course.file)) << course.file;
  }
}

// A course with a world and one of each scenery piece reads without a finding, says what it was given,
// and is written and read back as the same document and the same text.
TEST(CourseFile, AWorldAndItsSceneryPiecesSurviveBeingWrittenAndReadBack) {
  Json j = Json::parse(Example());
  j["world"] = Json::parse(R"({
    "sky": {"top": "#123456", "horizon": "#ABCDEF"},
    "fog": {"colour": "#F2CFE0", "start": 40, "end": 200},
    "sun": {"azimuth": -72.5, "elevation": 18, "colour": "#FFE2D2", "glow": 0.55},
    "clouds": {"cover": 0.25, "drift": [1.5, -2]},
    "sea": false,
    "skyline": {"kind": "towers", "near": "#C9A6C8", "seed": 13},
    "bunting": {"colours": ["#FF5A3D", "#FFFFFF"], "pole": "#EEDDCC"},
    "scenery": {"leaves": ["#6FD8A8", "#FFC1DA", "#FFE08A"], "birds": "#FFF2F8"}
  })");
  const Json scenery = Json::parse(R"([
    {"piece": "swayingTree", "name": "Tree", "at": [-14, 0, 2], "height": 3.2, "variant": 2, "leaves": "#8EDB9A"},
    {"piece": "flowerPatch", "name": "Flowers", "at": [10, 0, 18], "radius": 1.5, "count": 8, "colours": ["#FF7AA8"]},
    {"piece": "bobbingIsland", "name": "FarIsland1", "at": [57.873703, 6.4284763, -4.8069534], "radius": 4.001295, "variant": 9, "ground": "#E8D8FF"},
    {"piece": "balloons", "name": "Balloons1", "at": [22.142282, 16.953033, 1.8249998], "count": 3, "variant": 27},
    {"piece": "birds", "name": "Birds1", "at": [2, 28, 13.65], "radius": 23.356266, "count": 4, "variant": 45},
    {"piece": "bunting", "name": "GateBunting", "from": [-6, 4, 20], "to": [6, 4, 20], "colours": ["#FFE58F", "#B7A8E8"]},
    {"piece": "banner", "name": "GateBanner", "at": [-7, 0, 20], "height": 4.6, "cloth": "#FF8FB1", "variant": 1}
  ])");
  // The scenery goes after the example's own pieces, and the index taken further down relies on
  // that order.
  for (const Json& p : scenery) j["pieces"].push_back(p);
  CourseDoc doc;
  for (const CourseFinding& f : Read(j.dump(2), doc)) ADD_FAILURE() << f.Line();
  // The document keeps the world as the file gave it, without filling in defaults; those come in
  // only when WorldOf works out the values below.
  EXPECT_EQ(doc.world, j["world"]);

  const CourseWorld world = WorldOf(doc);
  // FromHex takes eight digits, so the file's #123456 is written with FF added, and Vec3 drops the
  // fourth component.
  EXPECT_EQ(world.look.skyTop, Vec3(Color::FromHex(0x123456FF).ToVec4()));
  EXPECT_EQ(world.look.skyBottom, DefaultWorld().look.skyBottom) << "what the file leaves out is the default's";
  EXPECT_FLOAT_EQ(world.sunAzimuth, -72.5f);
  EXPECT_FLOAT_EQ(world.look.fogEnd, 200.0f);
  EXPECT_EQ(world.look.cloudDrift, Vec2(1.5f, -2.0f));
  EXPECT_FALSE(world.look.sea);
  EXPECT_EQ(world.skyline, CourseWorld::Skyline::Towers);
  EXPECT_EQ(world.skylineSeed, 13u);
  EXPECT_EQ(world.bunting.size(), 2u);
  EXPECT_EQ(world.pole, Color::FromHex(0xEEDDCCFF));
  EXPECT_EQ(world.birds, Color::FromHex(0xFFF2F8FF));

  const std::string text = WriteCourseText(doc);
  CourseDoc again;
  for (const CourseFinding& f : Read(text, again)) ADD_FAILURE() << f.Line();
  EXPECT_TRUE(again == doc) << text;
  // Writing once more must give the same text, so repeated saves do not let numbers or order
  // drift.
  EXPECT_EQ(WriteCourseText(again), text);
  ASSERT_EQ(again.pieces.size(), doc.pieces.size());
  // The scenery list adds 7 pieces and the island is the third of them, so it stands at size - 7 +
  // 2 = size - 5. With the example's 8 pieces that is index 10 of 15. Scenery added after the
  // island shifts this.
  const CoursePiece& island = again.pieces[doc.pieces.size() - 5];
  EXPECT_EQ(island.type, "bobbingIsland");
  EXPECT_EQ(V3(island.settings, "at", Vec3(0.0f)), Vec3(57.873703f, 6.4284763f, -4.8069534f)) << "exact to the float";
}

// The sweeper of that name stands turned by yaw degrees.
bool TurnedBy(Scene& scene, const char* name, float yaw) {
  for (Rotator* r : scene.FindAll<Rotator>(true)) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.99999 lets through about half a degree. The absolute value is needed because a quaternion
    // and its negative are the same turn: a phase of 350 plus 30 gives 380 degrees, which has the
    // opposite sign to 20.
    if (r->Owner().name == name) return std::abs(glm::dot(r->Owner().GetTransform().localRotation, Euler(0.0f, yaw, 0.0f))) > 0.99999f;
  }
  // A missing sweeper has to fail by itself, since a plain false would satisfy the check that
  // expects the third one not to be turned by the first draw.
  ADD_FAILURE() << "no sweeper " << name;
  return false;
}

// "random" phases are drawn from the round's seed as the pieces come, and "sameAs" follows the other
// sweeper's phase, so a seed gives one course.
TEST(CourseFile, RandomPhasesAreDrawnInPieceOrderAndSameAsFollows) {
  Json j = Json::parse(Example());
  // Copies, not references, because the additions below may move the pieces. The third sweeper
  // keeps the phase of the original and gets only a new name, while the second has its phase
  // replaced.
  Json b = PieceNamed(j, "Sweeper");
  b["name"] = "Second";
  b["phase"] = Json{{"sameAs", "Sweeper"}, {"plus", 30}};
  Json c = PieceNamed(j, "Sweeper");
  c["name"] = "Third";
  j["pieces"].push_back(b);
  j["pieces"].push_back(c);
  CourseDoc doc;
  ASSERT_TRUE(Read(j.dump(), doc).empty());

  // Takes the two expected draws ahead of the build, then seeds again so the build starts from the
  // same point. The second sweeper draws nothing, so the third gets the second number; a draw
  // added before or between the pieces would break this.
  Random::Seed(11);
  const float first = Random::Range(0.0f, 360.0f);
  const float third = Random::Range(0.0f, 360.0f);
  Random::Seed(11);
  test::TestWorld world;
  Scene& scene = world.Load("Phases", [&](Scene& s) {
    CourseKit kit(s);
    BuildCourse(kit, doc);
  });
  EXPECT_TRUE(TurnedBy(scene, "Sweeper", first)) << first;
  EXPECT_TRUE(TurnedBy(scene, "Second", first + 30.0f)) << first;
  EXPECT_TRUE(TurnedBy(scene, "Third", third)) << third;
  // Tells a draw of its own from a phase shared with the first sweeper.
  EXPECT_FALSE(TurnedBy(scene, "Third", first));
}

// The draw: by each file's order, then by file name; a broken file is left out with its finding and
// the rest are read.
TEST(CourseFolder, IsReadInOrderThenNameAndLeavesOutBrokenFiles) {
  test::RunFolder folder;
  const fs::path dir = folder.Path() / "courses";
  fs::create_directories(dir);
  // Each file is the sound example with another id and order, so nothing but those two and the
  // file name can decide its place.
  auto write = [&](const char* file, const char* id, int order) {
    Json j = Json::parse(Example());
    j["id"] = id;
    j["order"] = order;
    test::WriteBytes(dir / file, j.dump(2));
  };
  // Written out of order on purpose. The two files of order 1 are told apart by name, a.json
  // before b.json, and order 2 comes last. The one with order 0 would lead the list if its id were
  // not the name of a game scene.
  write("c.json", "Late", 2);
  write("d.json", "Menu", 0);
  write("b.json", "EarlyB", 1);
  write("a.json", "EarlyA", 1);
  test::WriteBytes(dir / "broken.json", "{\"version\": 1,");
  test::WriteBytes(dir / "notes.txt", "not a course");
  std::vector<CourseFinding> findings;
  const std::vector<CatalogueCourse> courses = ReadCourseFolder(dir, &findings);
  std::vector<std::string> ids;
  for (const CatalogueCourse& c : courses) ids.push_back(c.doc.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"EarlyA", "EarlyB", "Late"}));
  // The text file beside the courses must give no finding, so two is the full number: the broken
  // file and the taken name.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].code, "course.syntax");
  EXPECT_EQ(fs::path(findings[0].file).filename(), "broken.json");
  // A course may not stand in for one of the game's own scenes.
  EXPECT_EQ(findings[1].code, "course.duplicate");
  EXPECT_EQ(fs::path(findings[1].file).filename(), "d.json");
}

// A copy of the shipped data with a new course file in it, and with it the only opening course: a
// headless tournament run on the copy plays the new course, and a broken file beside it is reported and
// left out while the rest play on.
TEST(CourseFolder, ANewFileInTheDataFolderIsPlayedInATournamentWithoutARebuild) {
  test::RunFolder folder;
  const fs::path data = folder.Path() / "shipped";
  fs::copy(kSourceDir / "data", data, fs::copy_options::recursive);
  for (const fs::directory_entry& e : fs::directory_iterator(data / "courses")) {
    CourseDoc doc;
    ASSERT_TRUE(ReadCourseFile(e.path(), doc).empty()) << e.path();
    // Judged by the first stage a course names. With these gone, the new course is the only one
    // that can open the tournament, whatever the seed picks.
    if (doc.stages.front() == LevelInfo::Type::Beginning) fs::remove(e.path());
  }
  test::WriteBytes(data / "courses" / "tiny-hop.json", Example());
  test::WriteBytes(data / "courses" / "broken.json", "{\"version\": 1, \"id\": ");

  // The variable is set for this one command, and the quotes keep a path with spaces whole. The
  // error output is not thrown away here, because the broken file's finding is looked for in the
  // result.
  const test::ProcessResult r = test::RunCommand(
      "ROMP_DATA_DIR='" + data.string() + "' " + folder.Romp("--headless --tournaments 1 --seed 7 --no-wall-time"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"course\":\"TinyHop\",\"levelType\":\"Beginning\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("broken.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[course.syntax]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("{\"tournament\":1"), std::string::npos) << r.output;
}

// --course plays a file as its round: the written-back copy of a shipped course plays the round the
// shipped scene plays, line for line.
TEST(CourseFolder, ACourseWrittenBackPlaysTheSameRoundAsTheShippedOne) {
  test::RunFolder folder;
  const fs::path shipped = kSourceDir / "data" / "courses" / "DoorRush.json";
  CourseDoc doc;
  ASSERT_TRUE(ReadCourseFile(shipped, doc).empty());
  const fs::path copy = folder.Path() / "door-rush-copy.json";
  test::WriteBytes(copy, WriteCourseText(doc));
  // Both runs use one seed and drop their error output, so the comparison below is of the round
  // lines alone.
  const test::ProcessResult fromScene =
      test::RunRomp("--headless --scene DoorRush --seed 7", "2>/dev/null");
  const test::ProcessResult fromFile =
      test::RunRomp("--headless --course '" + copy.string() + "' --seed 7", "2>/dev/null");
  ASSERT_EQ(fromScene.exitCode, 0) << fromScene.output;
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.output;
  // Makes sure a round was really reported; two empty outputs would be equal as well.
  EXPECT_NE(fromScene.output.find("\"course\":\"DoorRush\""), std::string::npos) << fromScene.output;
  EXPECT_EQ(fromFile.output, fromScene.output);
}

// A course of the player's own, which the catalogue does not list, plays the round of the stage it
// names and is reported under its own id.
TEST(CourseFolder, APlayersOwnCoursePlaysAsTheStageItNames) {
  test::RunFolder folder;
  Json j = Json::parse(Example());
  // The example names the beginning stage, so a report of the end stage can only come from this
  // change.
  j["stages"] = Json::array({"end"});
  const fs::path file = folder.Path() / "tiny-hop.json";
  test::WriteBytes(file, j.dump(2));
  const test::ProcessResult r = test::RunRomp("--headless --course '" + file.string() + "' --seed 7", "2>/dev/null");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"course\":\"TinyHop\",\"levelType\":\"End\""), std::string::npos) << r.output;
  // The end stage leaves a single winner: of 8 runners, 1 qualifies.
  EXPECT_NE(r.output.find("\"runners\":8,\"qualified\":1"), std::string::npos) << r.output;
}

// A file given by name is not skipped as it would be in a folder: the program ends with exit code
// 2 and prints the finding with the path it was given.
TEST(CourseFolder, ABrokenCourseGivenToPlayIsRefusedWithItsLine) {
  test::RunFolder folder;
  Json j = Json::parse(Example());
  j["version"] = kCourseFileVersion + 1;
  const fs::path file = folder.Path() / "later.json";
  test::WriteBytes(file, j.dump(2));
  const test::ProcessResult r = test::RunRomp("--headless --course '" + file.string() + "'");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(file.string() + ": field 'version': version"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[course.version]"), std::string::npos) << r.output;
}

TEST(CourseFolder, PathsShowsThePlayersCoursesBesideTheProgress) {
  test::RunFolder folder;
  const test::ProcessResult r = test::RunCommand(folder.Romp("--paths"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The line break at the end makes the path complete, so a longer path that merely begins the
  // same does not match.
  EXPECT_NE(r.output.find("courses: " + (folder.Data() / "courses").string() + "\n"), std::string::npos)
      << r.output;
}

// Every scene the game registers is a shipped course or one of the game's own, whose names no course
// may take: a new scene of the game's own is named in the list too.
TEST(CourseFolder, EverySceneIsACourseOrOneOfTheGamesOwn) {
  SceneManager scenes;
  RegisterGameScenes(scenes);
  std::set<std::string> courses;
  for (const CatalogueCourse& c : ShippedCourses()) courses.insert(c.doc.id);
  for (const std::string& name : scenes.SceneNames()) {
    // One direction: a registered scene that is neither a course nor on the game's own list fails
    // with its name.
    EXPECT_TRUE(courses.count(name) || IsGameSceneName(name)) << name;
  }
  // The other direction: a shipped course must also be registered under its id, or it could not be
  // loaded as a scene.
  for (const std::string& id : courses) EXPECT_TRUE(scenes.HasScene(id)) << id;
}

}  // namespace
}  // namespace romp
