/*
 * Checks that a round played from a course file is rebuilt when the file changes or F5 is pressed,
 * and that a file which cannot be used does no harm. The fixture cuts the example course out of
 * the documentation and writes it to a folder of its own. A test starts the watch, loads the scene
 * it names, edits the course in memory, saves it and steps the world until the scene has changed.
 * Start has to come before the scene is loaded, and its result lists what is wrong with the
 * course.
 */
#include "game/round/CourseWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The format's example (docs/courses.md), played from a file of the test's own.
class CourseWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string doc =
        test::ReadBytes(fs::path(ROMP_TEST_SUPPORT_DIR) / ".." / ".." / "docs" / "courses.md");
    // The opening fence with its line break is 8 characters long, so start is the first character
    // of the JSON. The closing fence is searched for from there on, which keeps the opening one
    // from being found again.
    const size_t start = doc.find("```json\n") + 8;
    course = Json::parse(doc.substr(start, doc.find("```", start) - start));
    file = folder.Path() / "tiny-hop.json";
    Save();
  }

  // Writes the course, its time a second on from the last, as an editor's save would move it.
  void Save(const std::string& text = "") {
    test::WriteBytes(file, text.empty() ? course.dump(2) : text);
    // The time is set by hand because two saves in quick succession could otherwise carry the same
    // one and look like no change.
    fs::last_write_time(file, stamp += std::chrono::seconds(1));
  }

  // Returns a reference into the course, so what is assigned through it is part of the next Save.
  // A name that is not found gives a shared null value instead.
  Json& Piece(const char* name) {
    for (Json& p : course["pieces"]) {
      if (p["name"] == name) return p;
    }
    static Json none;
    return none;
  }

  test::RunFolder folder;
  fs::path file;
  Json course;
  fs::file_time_type stamp = fs::file_time_type::clock::now();
};

TEST_F(CourseWatchTest, AnEditedFileRebuildsTheRoundWithTheCameraWhereItWas) {
  test::TestWorld world;
  CourseWatch watch(world.scenes, file);
  ASSERT_TRUE(watch.Start().empty());
  Scene* first = &world.scenes.LoadScene(watch.SceneName());
  world.Step(120);  // into the opening flight
  ASSERT_NE(first->Find("FinishGround"), nullptr);
  EXPECT_EQ(first->Find("AnnexGround"), nullptr);
  course["pieces"].push_back(Json{{"piece", "island"}, {"name", "Annex"}, {"at", Json::array({30, 0, 20})},
                                  {"size", Json::array({6, 6})}});
  Save();
  Vec3 camera(0.0f);  // the camera on the last frame of the old round, still flying
  ASSERT_TRUE(world.StepUntil(
      [&] {
        // Returning before the camera is read keeps the value from the old round's last frame, not
        // one from the new round.
        if (world.Active().Find("AnnexGround")) return true;
        camera = Camera::Main()->GetTransform().Position();
        return false;
      },
      60));
  // The new round's flight starts where the camera stood, within a frame's flight.
  const SceneObject* flightStart = world.Active().Find("FlightStart");
  ASSERT_NE(flightStart, nullptr);
  const Vec3 held = flightStart->GetTransform().Position();
  EXPECT_NEAR(glm::distance(held, camera), 0.0f, 0.5f) << held.x << " " << held.y << " " << held.z;
}

TEST_F(CourseWatchTest, AnEditThatDoesNotReadLeavesTheRoundPlayingUntilTheFileReadsAgain) {
  test::TestWorld world;
  CourseWatch watch(world.scenes, file);
  ASSERT_TRUE(watch.Start().empty());
  world.scenes.LoadScene(watch.SceneName());
  world.Step(10);
  const SceneObject* finish = world.Active().Find("FinishGround");
  ASSERT_NE(finish, nullptr);

  // Cut off in the middle of the list, as a half-written file would be.
  Save("{\"version\": 1, \"pieces\": [");
  world.Step(60);
  // The same address means the same object, so the scene has not been loaded again.
  EXPECT_EQ(world.Active().Find("FinishGround"), finish) << "the round was rebuilt from a file that does not read";

  // A valid edit after the broken one shows that the watch still follows the file.
  Piece("Finish")["size"] = Json::array({18, 12});
  Save();
  ASSERT_TRUE(world.StepUntil([&] { return world.Active().Find("FinishGround") != finish; }, 60));
}

TEST_F(CourseWatchTest, F5RebuildsTheRoundWhenTheFileIsUnchanged) {
  // Input is shared by the whole process. Clearing it in the destructor as well covers the case
  // where an assertion leaves the test early.
  struct InputReset {
    InputReset() { Input::Get().Reset(); }
    ~InputReset() { Input::Get().Reset(); }
  } input;
  test::TestWorld world;
  CourseWatch watch(world.scenes, file);
  ASSERT_TRUE(watch.Start().empty());
  world.scenes.LoadScene(watch.SceneName());
  world.Step(5);
  const SceneObject* finish = world.Active().Find("FinishGround");
  world.Step(60);
  EXPECT_EQ(world.Active().Find("FinishGround"), finish) << "rebuilt with nothing changed";
  // The key is down for exactly one frame: at frame count 100 it is pressed in frame 101 and up
  // again in 102.
  const int press = Time::FrameCount() + 1;
  world.loop.AddInputHook([press] { Input::Get().InjectKey(Key::F5, Time::FrameCount() == press); });
  ASSERT_TRUE(world.StepUntil([&] { return world.Active().Find("FinishGround") != finish; }, 5));
}

TEST_F(CourseWatchTest, ACourseMayNotStandInForOneOfTheGamesOwnScenes) {
  course["id"] = "Menu";
  Save();
  test::TestWorld world;
  CourseWatch watch(world.scenes, file);
  const std::vector<CourseFinding> findings = watch.Start();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].field, "id");
  // A refused course must not be registered under the name it asked for either.
  EXPECT_FALSE(world.scenes.HasScene("Menu"));
}

}  // namespace
}  // namespace romp
