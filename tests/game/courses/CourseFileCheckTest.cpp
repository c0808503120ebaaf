// A course file checked as the draw checks it: laid out in a scratch scene while a game runs, without
// taking anything from the game's random draws or its scenes; and the checks' exceptions a file names.
#include "game/courses/CourseFileCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

CourseDoc Shipped(const std::string& id) {
  CourseDoc doc;
  const std::vector<CourseFinding> findings = ReadCourseFile(Paths::AssetDir() / "courses" / (id + ".json"), doc);
  EXPECT_TRUE(findings.empty()) << findings.front().Line();
  return doc;
}

// Bumble Meadow draws its sweepers' phases as it is built: a check between two rounds must leave those
// draws to the next round, or the round lines of a seed would change.
TEST(CourseFileCheck, ACheckWhileAGameRunsLeavesItsRandomSourceAndItsScenesAsTheyWere) {
  test::TestWorld world;
  world.Load("Game", [](Scene& s) { s.CreateObject("Thing"); });
  world.Step();
  Random::Seed(7);
  const RandomSource::State before = Random::Global().GetState();

  const std::vector<CourseFinding> findings = CheckCourseLayout(Shipped("BumbleMeadow"), "BumbleMeadow.json");
  EXPECT_TRUE(findings.empty()) << findings.front().Line();

  EXPECT_EQ(Random::Global().GetState(), before);
  EXPECT_EQ(SceneManager::Current(), &world.scenes);
  EXPECT_EQ(world.Active().Name(), "Game");
  world.Step();
  ASSERT_EQ(world.Active().RootObjects().size(), 1u);
  EXPECT_EQ(world.Active().RootObjects().front()->name, "Thing");
}

// What a file waives is set aside for that file only, and only the codes it names.
TEST(CourseFileCheck, AFileSetsAsideOnlyTheChecksItWaives) {
  CourseDoc doc = Shipped("CannonCauseway");
  ASSERT_FALSE(doc.waives.empty());
  EXPECT_TRUE(CheckCourseLayout(doc, "CannonCauseway.json").empty());
  const std::vector<std::string> waived = doc.waives;
  for (const std::string& code : waived) {
    SCOPED_TRACE(code);
    doc.waives = waived;
    std::erase(doc.waives, code);
    const std::vector<CourseFinding> findings = CheckCourseLayout(doc, "CannonCauseway.json");
    ASSERT_FALSE(findings.empty()) << "a waiver the course does not need";
    for (const CourseFinding& f : findings) EXPECT_EQ(f.code, code) << f.Line();
  }
}

TEST(CourseFileCheck, AWaiverOfACodeNoCheckGivesIsAFindingAndAGoodOneIsWrittenBack) {
  const std::string base =
      R"({"version": 1, "id": "Tiny", "name": "Tiny", "kind": "race", "stages": ["beginning"],)"
      R"( "pieces": [{"piece": "island", "name": "Start", "at": [0, 0, 0], "size": [10, 10]},)"
      R"( {"piece": "startGrid", "name": "Grid", "at": [0, 0, -3]},)"
      R"( {"piece": "checkpoint", "name": "Back", "at": [0, 1.5, -3], "size": [10, 3, 3]},)"
      R"( {"piece": "goal", "name": "Goal", "at": [0, 0, 4], "size": [6, 3, 1]}], "waives": )";
  const struct {
    const char* waives;
    std::string findings;  // the lines' codes and fields
  } cases[] = {
      {R"(["grid.edge-behind", "flight.looks-back"])", ""},
      {R"(["grid.edge-behnd"])", "field.range waives;"},
      {R"(["jump.none", 7])", "field.type waives;"},
      {R"("jump.none")", "field.type waives;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waives);
    CourseDoc doc;
    std::string found;
    for (const CourseFinding& f : ReadCourseText(base + c.waives + "}", "tiny.json", doc))
      found += f.code + " " + f.field + ";";
    EXPECT_EQ(found, c.findings);
    if (!c.findings.empty()) continue;
    EXPECT_EQ(doc.waives, (std::vector<std::string>{"grid.edge-behind", "flight.looks-back"}));
    CourseDoc again;
    EXPECT_TRUE(ReadCourseText(WriteCourseText(doc), "tiny.json", again).empty());
    EXPECT_EQ(again, doc);
  }
}

}  // namespace
}  // namespace romp
