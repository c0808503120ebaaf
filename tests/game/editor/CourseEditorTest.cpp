// The course editor's document: every change undone and done again, snapping, settings that would not
// read back refused, names kept as the player's name is, the ready mark, saving and reopening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/DataFile.h"
#include "game/editor/CourseEditor.h"
#include "game/editor/EditorChecks.h"
#include "game/editor/PlayerCourses.h"
#include "engine/platform/Paths.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Reads a setting held as an array of three numbers. The piece and the key must both exist: the
// result of Find is dereferenced unchecked, and a const Json cannot add a missing key.
Vec3 At(const CourseEditor& e, const std::string& piece, const char* key = "at") {
  const Json& v = e.Find(piece)->settings[key];
  return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// A small sound race: grid and checkpoint on a start island, a sweeper on the way, a goal island.
CourseEditor SoundCourse() {
  // Add names the pieces by type and number, so the islands at z 0, 14 and 28 are Island1, Island2
  // and Island3. Goal1 must stay the last piece added: several tests undo once and expect the goal
  // to be gone.
  CourseEditor e(CourseEditor::NewCourse("Hop Isle"));
  e.Add("island", Vec3(0, 0, 0));
  e.Add("startGrid", Vec3(0, 0, -4));
  e.Add("checkpoint", Vec3(0, 0, -2));
  e.Add("island", Vec3(0, 0, 14));
  e.Add("sweeper", Vec3(0, 0, 14));
  e.Add("island", Vec3(0, 0, 28));
  e.Add("goal", Vec3(0, 0, 30));
  return e;
}

// mkdtemp fills in the X characters in the string's buffer and makes the folder. An empty path
// means it failed; otherwise the caller removes the folder.
fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "romp-editor-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  return dir ? fs::path(dir) : fs::path();
}

// The effect is kept apart from the change so that it can be checked twice, once after the change
// and again after undo and redo have rebuilt it.
struct Action {
  const char* name;
  std::function<bool(CourseEditor&)> apply;           // the change; true when it changed the course
  std::function<void(const CourseEditor&)> effect;    // what it did
};

TEST(CourseEditor, EveryChangeIsUndoneAndDoneAgain) {
  const std::vector<Action> actions = {
      {"add", [](CourseEditor& e) { return !e.Add("bumper", Vec3(3.2f, 0, 7.1f)).empty(); },
       [](const CourseEditor& e) {
         ASSERT_NE(e.Find("Bumper1"), nullptr);
         // Positions snap to steps of 0.5: 3.2 is 6.4 steps and goes to 6, which is 3.0; 7.1 is
         // 14.2 steps and goes to 14, which is 7.0.
         EXPECT_EQ(At(e, "Bumper1"), Vec3(3.0f, 0.0f, 7.0f));  // on the grid
       }},
      {"move", [](CourseEditor& e) { return e.Move("Island2", Vec3(1.0f, 0.5f, -2.0f)); },
       [](const CourseEditor& e) { EXPECT_EQ(At(e, "Island2"), Vec3(1.0f, 0.5f, 12.0f)); }},
      {"move a checkpoint with its respawn",
       [](CourseEditor& e) {
         // The respawn is a position of its own in the settings, and a move must shift it by the
         // same amount: (0, 0, -3) moved by (2, 0, 0) gives (2, 0, -3). Set and Move are two
         // edits, so this action takes two undos.
         return e.Set("Checkpoint1", "respawn", Json::array({0, 0, -3})) && e.Move("Checkpoint1", Vec3(2, 0, 0));
       },
       [](const CourseEditor& e) { EXPECT_EQ(At(e, "Checkpoint1", "respawn"), Vec3(2.0f, 0.0f, -3.0f)); }},
      {"turn", [](CourseEditor& e) { return e.Turn("Goal1", 50.0f); },
       [](const CourseEditor& e) { EXPECT_FLOAT_EQ(e.Find("Goal1")->settings["turn"].get<float>(), 45.0f); }},
      {"size", [](CourseEditor& e) { return e.Size("Island1", Vec3(2.0f, 0.0f, -4.0f)); },
       [](const CourseEditor& e) { EXPECT_EQ(e.Find("Island1")->settings["size"], Json::array({13.0, 10.0})); }},
      {"size a length", [](CourseEditor& e) { return e.Size("Sweeper1", Vec3(4.0f, 0.0f, 0.0f)); },
       [](const CourseEditor& e) { EXPECT_FLOAT_EQ(e.Find("Sweeper1")->settings["armLength"].get<float>(), 12.0f); }},
      {"set", [](CourseEditor& e) { return e.Set("Sweeper1", "speed", -90); },
       [](const CourseEditor& e) { EXPECT_EQ(e.Find("Sweeper1")->settings["speed"], -90); }},
      {"copy", [](CourseEditor& e) { return e.Copy("Island3") == "Island4"; },
       [](const CourseEditor& e) {
         ASSERT_NE(e.Find("Island4"), nullptr);
         // The copy is placed one unit along x from its original, so the two do not lie exactly on
         // each other.
         EXPECT_EQ(At(e, "Island4"), At(e, "Island3") + Vec3(1.0f, 0.0f, 0.0f));
         EXPECT_EQ(e.Find("Island4")->settings["size"], e.Find("Island3")->settings["size"]);
       }},
      {"delete", [](CourseEditor& e) { return e.Delete("Sweeper1"); },
       [](const CourseEditor& e) { EXPECT_EQ(e.Find("Sweeper1"), nullptr); }},
      {"rename", [](CourseEditor& e) { return e.Rename("Windy Way"); },
       [](const CourseEditor& e) {
         EXPECT_EQ(e.Doc().name, "Windy Way");
         // The id follows the name: renaming the course changes both in one edit.
         EXPECT_EQ(e.Doc().id, "OwnWindyWay");
       }},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.name);
    // Each action gets a fresh course, so the fixed names and positions in the table hold whatever
    // the other actions did.
    CourseEditor e = SoundCourse();
    // A copy, since the editor's own document goes on changing with the edits.
    const CourseDoc before = e.Doc();
    ASSERT_TRUE(action.apply(e));
    action.effect(e);
    const CourseDoc after = e.Doc();
    // Without this check, an action that reported a change but made none would pass the undo and
    // redo checks below.
    EXPECT_NE(WriteCourseText(after), WriteCourseText(before));
    // A change made of two edits is two steps.
    while (!SameCourse(e.Doc(), before) && e.Undo()) {
    }
    // The undo loop stops as soon as the course matches its earlier state. It cannot run until
    // Undo returns false, because the pieces placed by SoundCourse are steps too and would be
    // taken away.
    EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(before));
    // Redo can run to its end, since only the steps just undone are waiting there.
    while (e.Redo()) {
    }
    EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(after));
    action.effect(e);
  }
}

TEST(CourseEditor, AChangeAfterUndoDropsWhatRedoWouldHaveDone) {
  CourseEditor e = SoundCourse();
  const CourseDoc start = e.Doc();
  ASSERT_TRUE(e.Move("Goal1", Vec3(0, 0, 1)));
  ASSERT_TRUE(e.Undo());
  ASSERT_TRUE(e.CanRedo());
  // A different edit from the one undone, so the course now has a new future and the old move
  // cannot be redone onto it.
  ASSERT_TRUE(e.Turn("Goal1", 90.0f));
  EXPECT_FALSE(e.CanRedo());
  EXPECT_FALSE(e.Redo());
  // One undo reaches the start, which shows that the dropped move is not left in the undo steps
  // either.
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(start));
}

TEST(CourseEditor, ADragIsOneStep) {
  CourseEditor e = SoundCourse();
  const CourseDoc start = e.Doc();
  e.BeginGesture();
  // Ten moves of 1 take the island from z 28 to 38. Between BeginGesture and EndGesture they count
  // as one step, so the single undo below takes back all ten.
  for (int i = 0; i < 10; ++i) e.Move("Island3", Vec3(0.0f, 0.0f, 1.0f));
  e.EndGesture();
  EXPECT_EQ(At(e, "Island3"), Vec3(0.0f, 0.0f, 38.0f));
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(start));
}

TEST(CourseEditor, SnapsUnlessSnappingIsOff) {
  // The fields by and turn are the input; at and turned are where the goal should end up.
  struct Case {
    bool snap;
    Vec3 by;
    float turn;
    Vec3 at;
    float turned;
  };
  // The goal starts at (0, 0, 30). With snapping, x 0.3 goes to 0.5, z 30.2 goes back to 30.0, and
  // a turn of 20 goes to 15, the nearest multiple of 15. Without it, the values stay as given.
  for (const Case& c : {Case{true, Vec3(0.3f, 0, 0.2f), 20.0f, Vec3(0.5f, 0, 30.0f), 15.0f},
                        Case{false, Vec3(0.3f, 0, 0.2f), 20.0f, Vec3(0.3f, 0, 30.2f), 20.0f}}) {
    SCOPED_TRACE(c.snap);
    CourseEditor e = SoundCourse();
    e.snap = c.snap;
    ASSERT_TRUE(e.Move("Goal1", c.by));
    ASSERT_TRUE(e.Turn("Goal1", c.turn));
    const Vec3 at = At(e, "Goal1");
    EXPECT_NEAR(at.x, c.at.x, 1e-5f);
    EXPECT_NEAR(at.z, c.at.z, 1e-5f);
    EXPECT_FLOAT_EQ(e.Find("Goal1")->settings["turn"].get<float>(), c.turned);
  }
  // A step smaller than half the grid changes nothing and leaves no step to undo.
  CourseEditor e = SoundCourse();
  const CourseDoc start = e.Doc();
  // The piece is already on the grid, so 0.2 rounds back to where it stood, as a turn of 5 degrees
  // rounds back to 0. Both calls return false because nothing changed.
  EXPECT_FALSE(e.Move("Goal1", Vec3(0.2f, 0, 0)));
  EXPECT_FALSE(e.Turn("Goal1", 5.0f));
  EXPECT_FALSE(e.Turn("Island1", 90.0f));  // an island has no turn
  EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(start));
  // No step was left behind: the next undo takes back the goal, the last piece placed.
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Find("Goal1"), nullptr);
  ASSERT_TRUE(e.Redo());
  // Never under one step of the grid.
  ASSERT_TRUE(e.Size("Island1", Vec3(-100, 0, -100)));
  // Shrinking by 100 would make both sides negative; each stops at 0.5 instead.
  EXPECT_EQ(e.Find("Island1")->settings["size"], Json::array({0.5, 0.5}));
}

TEST(CourseEditor, RefusesSettingsThatWouldNotReadBack) {
  CourseEditor e = SoundCourse();
  const CourseDoc start = e.Doc();
  // In order: a number out of range, text where a number belongs, a setting name the piece does
  // not have, a phase tied to a piece that does not exist, and the piece's name and type, which
  // Set does not change.
  const struct {
    const char* field;
    Json value;
  } refused[] = {{"speed", 1e30}, {"speed", "fast"}, {"armLenght", 3}, {"phase", Json::object({{"sameAs", "Nobody"}})},
                 {"name", "Other"}, {"piece", "island"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.field);
    EXPECT_FALSE(e.Set("Sweeper1", r.field, r.value));
  }
  EXPECT_EQ(WriteCourseText(e.Doc()), WriteCourseText(start));
  // The step undone is the placing of the goal, so none of the refused settings left a step of its
  // own.
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Find("Goal1"), nullptr);
  ASSERT_TRUE(e.Redo());
  // The same form of phase is accepted once sameAs names a piece that is in the course, so it was
  // the unknown name that was refused above.
  EXPECT_TRUE(e.Set("Sweeper1", "phase", Json::object({{"sameAs", "Sweeper1"}, {"plus", 90}})));
}

TEST(CourseEditor, EveryPalettePieceReadsBackAsItWasPlaced) {
  CourseEditor e;
  std::set<std::string> names;
  for (const std::string& type : PalettePieces()) {
    const std::string name = e.Add(type, Vec3(0.0f));
    ASSERT_FALSE(name.empty()) << type;
    // The second part of insert's result is false for a name already in the set, so two pieces
    // sharing a name fail here.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  CourseDoc read;
  const std::vector<CourseFinding> findings = ReadCourseText(WriteCourseText(e.Doc()), "palette", read);
  // Each finding becomes a failure of its own, so one run lists every piece that does not read
  // back.
  for (const CourseFinding& f : findings) ADD_FAILURE() << f.Line();
  EXPECT_EQ(read.pieces, e.Doc().pieces);
  // An unknown type is answered with an empty name, the same sign of failure checked in the loop
  // above.
  EXPECT_TRUE(e.Add("teleporter", Vec3(0.0f)).empty());
}

TEST(CourseEditor, NamesAreKeptAsThePlayersName) {
  // An empty name gets a default, line breaks and tabs are taken out with no space put in their
  // place, and the rest is cut to 16 characters. The cut may leave part of a word.
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {"", "My course"},
      {"Hop Isle", "Hop Isle"},
      {"Line\nbreak\tand tab", "Linebreakand tab"},
      {"A name far too long to keep", "A name far too l"},
      {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1"
       "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1",
       "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1"
       "\xC3\xB1\xC3\xB1"},  // 18 characters of two bytes each: cut to 16 characters, not 16 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(CleanCourseName(c.given), c.kept);
  }
  // The id is Own followed by the name's plain letters and digits. With none of them left, as for
  // "!!", Course stands in.
  EXPECT_EQ(PlayerCourseId("Hop Isle 2!"), "OwnHopIsle2");
  EXPECT_EQ(PlayerCourseId("!!"), "OwnCourse");
  // The literal is split after \xB1 because a hex escape takes in every hex digit that follows,
  // and the a of "and" is one.
  EXPECT_EQ(PlayerCourseId("\xC3\xB1" "and" "\xC3\xBA & co"), "Ownandco");  // letters and digits only, as ids are
}

TEST(CourseEditor, ReadyOnlyWhenSoundAndFinishedAsItStands) {
  CourseEditor sound = SoundCourse();
  // The ready mark needs a course without findings, so a fault in SoundCourse itself is reported
  // here first.
  ASSERT_TRUE(sound.Findings().empty()) << sound.Findings().front().Line();
  const CourseDoc tried = sound.Doc();
  // The editor is handed the document that was played, not just told of a finish, so it can
  // compare it with the course as it stands now.
  sound.FinishedTryOut(tried);
  EXPECT_TRUE(sound.Doc().ready);
  // Any change afterwards: the course is not the one that was finished.
  ASSERT_TRUE(sound.Move("Goal1", Vec3(1, 0, 0)));
  EXPECT_FALSE(sound.Doc().ready);
  // A finish reported for the course as it was before the move must not mark the moved one ready.
  sound.FinishedTryOut(tried);
  EXPECT_FALSE(sound.Doc().ready);

  CourseEditor broken = SoundCourse();
  ASSERT_TRUE(broken.Delete("Checkpoint1"));
  // Here the document tried is the current one, so only the missing checkpoint can keep the mark
  // away.
  broken.FinishedTryOut(broken.Doc());
  EXPECT_FALSE(broken.Doc().ready);
}

TEST(CourseEditor, SaveAndReopenGiveTheSameDocument) {
  const fs::path dir = TempFolder();
  ASSERT_FALSE(dir.empty());
  CourseEditor e = SoundCourse();
  e.FinishedTryOut(e.Doc());
  ASSERT_TRUE(e.Doc().ready);
  // The courses folder does not exist yet, so Save has to make it.
  const fs::path file = dir / "courses" / (e.Doc().id + ".json");
  ASSERT_TRUE(e.Save(file));
  EXPECT_FALSE(e.Unsaved());
  std::vector<CourseFinding> findings;
  CourseEditor reopened = CourseEditor::Open(file, findings);
  for (const CourseFinding& f : findings) ADD_FAILURE() << f.Line();
  EXPECT_EQ(WriteCourseText(reopened.Doc()), WriteCourseText(e.Doc()));
  // The undo steps are not part of the file: a reopened course starts with no history.
  EXPECT_FALSE(reopened.CanUndo());

  // The file asks for the bots' graph made from its pieces, so the graph follows every later edit.
  CourseDoc onDisk;
  // ReadCourseFile returns its findings, so an empty list means the file was read without
  // complaint.
  ASSERT_TRUE(ReadCourseFile(file, onDisk).empty());
  EXPECT_TRUE(onDisk.autoWaypoints);
  EXPECT_TRUE(onDisk.waypoints.empty());
  EXPECT_TRUE(onDisk.ready);

  // A second save replaces the first whole, leaving nothing beside it.
  ASSERT_TRUE(e.Move("Goal1", Vec3(0, 0, 1)));
  EXPECT_TRUE(e.Unsaved());
  ASSERT_TRUE(e.Save(file));
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
  // Counts whatever lies in the folder, so a temporary file left by either save would make it 2.
  EXPECT_EQ(files, 1u);
  CourseEditor again = CourseEditor::Open(file, findings);
  EXPECT_EQ(WriteCourseText(again.Doc()), WriteCourseText(e.Doc()));
  fs::remove_all(dir);
}

TEST(CourseEditor, ANewCourseNeverTakesTheFileOfAnother) {
  const fs::path dir = TempFolder();
  CourseEditor first = SoundCourse();
  CourseEditor second = SoundCourse();
  ASSERT_TRUE(second.Delete("Sweeper1"));
  const auto a = first.SaveNew(dir);
  // Both courses have the id OwnHopIsle, whose file the first save has taken. The second gets the
  // next free name, and its id in the file changes with it.
  const auto b = second.SaveNew(dir);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.Value().filename(), "OwnHopIsle.json");
  EXPECT_EQ(b.Value().filename(), "OwnHopIsle2.json");
  std::vector<CourseFinding> findings;
  EXPECT_EQ(WriteCourseText(CourseEditor::Open(a.Value(), findings).Doc()), WriteCourseText(first.Doc()));
  EXPECT_EQ(CourseEditor::Open(b.Value(), findings).Doc().id, "OwnHopIsle2");
  fs::remove_all(dir);
}

TEST(CourseEditor, AFailedSaveLeavesTheLastGoodFile) {
  const fs::path dir = TempFolder();
  CourseEditor e = SoundCourse();
  const fs::path file = dir / "Hop.json";
  ASSERT_TRUE(e.Save(file));
  // The text is read before the edit, to be compared after the failed save.
  const std::string good = ReadDataFile(file).Value();
  ASSERT_TRUE(e.Delete("Goal1"));
  // A folder where the temporary file would go: the write cannot begin.
  const fs::path blocked = dir / "blocked";
  // The path the save is asked to write to is itself a folder here, and a file cannot replace a
  // folder.
  fs::create_directories(blocked / "Hop.json");
  fs::create_directories(blocked / "inner");
  EXPECT_FALSE(e.Save(blocked / "Hop.json"));
  EXPECT_TRUE(fs::is_directory(blocked / "Hop.json"));
  // A failed save must not count as one, or the player could leave and lose the deleted goal's
  // edit unnoticed.
  EXPECT_TRUE(e.Unsaved());
  EXPECT_EQ(ReadDataFile(file).Value(), good);
  fs::remove_all(dir);
}

// My courses lists the half-built courses too, so they can be opened again; tournaments draw only the
// ready ones, and a file that is no course is in neither.
TEST(CourseEditor, TheCoursesFolderListsHalfBuiltCoursesAndDrawsOnlyReadyOnes) {
  const fs::path dir = TempFolder();
  // PlayerCourseFolder lies under the data folder, so the override keeps the test out of the
  // player's own courses. It is lifted again before the folder is removed.
  Paths::SetDataDirOverride(dir);
  CourseEditor ready = SoundCourse();
  ready.FinishedTryOut(ready.Doc());
  ASSERT_TRUE(ready.Save(PlayerCourseFolder() / "a-ready.json"));
  CourseEditor sound = SoundCourse();
  ASSERT_TRUE(sound.Rename("Sound"));
  // Complete but never finished in a try-out, so it is listed and not drawn.
  ASSERT_TRUE(sound.Save(PlayerCourseFolder() / "b-sound.json"));
  CourseEditor half(CourseEditor::NewCourse("Half"));
  half.Add("island", Vec3(0.0f));
  ASSERT_TRUE(half.Save(PlayerCourseFolder() / "c-half.json"));
  // JSON that breaks off after its first field, so it cannot be parsed and must be passed over
  // without hiding the others.
  ASSERT_TRUE(ReplaceDataFile(PlayerCourseFolder() / "d-broken.json", "{\"version\": 1,"));

  std::vector<std::string> listed, drawn;
  for (const CatalogueCourse& c : PlayerCourses()) listed.push_back(c.doc.name);
  for (const CatalogueCourse& c : ReadyPlayerCourses()) drawn.push_back(c.doc.name);
  // The order follows the a, b and c of the file names; by course name, Half would come first.
  EXPECT_EQ(listed, (std::vector<std::string>{"Hop Isle", "Sound", "Half"}));
  EXPECT_EQ(drawn, std::vector<std::string>{"Hop Isle"});
  Paths::SetDataDirOverride({});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace romp
