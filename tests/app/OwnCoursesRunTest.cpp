// The player's own courses in the program's tournaments: a ready course saved by the editor into the
// courses folder is drawn beside the shipped ones when the setting is on, and never otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFile.h"
#include "game/editor/CourseEditor.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

// The editor session's course: a grid, three islands, a sweeper, a checkpoint and a goal.
CourseEditor HopIsle(bool ready) {
  CourseEditor e(CourseEditor::NewCourse("Hop Isle"));
  e.Add("startGrid", Vec3(0, 0, -3));
  e.Add("island", Vec3(0, 0, 2));
  e.Add("island", Vec3(0, 0, 14));
  e.Add("island", Vec3(0, 0, 26));
  e.Add("sweeper", Vec3(0, 0, 14));
  e.Add("goal", Vec3(0, 0, 28));
  e.Add("checkpoint", Vec3(0, 0, 0));
  if (ready) e.FinishedTryOut(e.Doc());
  return e;
}

struct TournamentRunLines {
  int exitCode = 0;
  std::string output;
  size_t own = 0;  // round lines of the player's course
};

TournamentRunLines Tournaments(bool ready, bool setting, const std::string& seed, int count) {
  test::RunFolder folder;
  CourseEditor course = HopIsle(ready);
  EXPECT_EQ(course.Doc().ready, ready);
  EXPECT_TRUE(course.Save(folder.Data() / "courses" / "OwnHopIsle.json"));
  if (setting) {
    EXPECT_TRUE(ReplaceDataFile(folder.Config() / "romp" / "settings.json", "{\"ownCoursesInDraw\": true}\n"));
  }
  const test::ProcessResult r =
      test::RunCommand(folder.Romp("--headless --tournaments " + std::to_string(count) + " --no-wall-time --no-ads --seed " + seed) + " 2>/dev/null");
  TournamentRunLines run{r.exitCode, r.output, 0};
  for (size_t at = r.output.find("\"course\":\"OwnHopIsle\""); at != std::string::npos;
       at = r.output.find("\"course\":\"OwnHopIsle\"", at + 1))
    ++run.own;
  return run;
}

TEST(OwnCoursesRun, AReadyCourseIsDrawnWhenTheSettingIsOn) {
  const TournamentRunLines on = Tournaments(true, true, "11", 4);
  EXPECT_EQ(on.exitCode, 0) << on.output;
  EXPECT_GE(on.own, 1u) << on.output;
  // Its round is played to its end and goes on to the next stage like any Beginning round.
  EXPECT_NE(on.output.find("\"course\":\"OwnHopIsle\",\"levelType\":\"Beginning\""), std::string::npos) << on.output;
}

TEST(OwnCoursesRun, NeverDrawnWithTheSettingOffOrBeforeItIsReady) {
  for (const auto& [ready, setting] : {std::pair{true, false}, std::pair{false, true}}) {
    SCOPED_TRACE(std::string(ready ? "ready" : "not ready") + (setting ? ", setting on" : ", setting off"));
    const TournamentRunLines run = Tournaments(ready, setting, "11", 2);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.own, 0u) << run.output;
  }
}

}  // namespace
}  // namespace romp
