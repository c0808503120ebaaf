// The course editor in a real window under Xvfb: a course of the player's opened with --edit, a piece
// selected by the keys, a try-out and back, then My courses on the menu; a picture of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/editor/CourseEditor.h"
#include "support/Display.h"
#include "support/Pictures.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

TEST(EditorWindow, EditTryAndListTheCourse) {
  ROMP_REQUIRE_XVFB();
  const std::string dir = test::MakeTempDir();
  // The session's course, its checkpoint still in the sweeper's reach so a finding shows on it.
  CourseEditor e(CourseEditor::NewCourse("Hop Isle"));
  e.Add("startGrid", Vec3(0, 0, -3));
  e.Add("island", Vec3(0, 0, 2));
  e.Add("island", Vec3(0, 0, 14));
  e.Add("island", Vec3(0, 0, 26));
  e.Add("sweeper", Vec3(0, 0, 14));
  e.Add("goal", Vec3(0, 0, 28));
  e.Add("checkpoint", Vec3(0, 0, 11));
  const fs::path file = fs::path(dir) / "data" / "courses" / "OwnHopIsle.json";
  ASSERT_TRUE(e.Save(file));

  // Keys 0.6 s apart: a slow frame advances the run by at most 0.25 s.
  std::string lines =
      "1.0 key tap Tab\n1.6 key tap Tab\n2.2 key tap Tab\n2.8 key tap Tab\n3.4 key tap Tab\n"  // the sweeper
      "4.0 key tap Tab\n4.6 key tap Tab\n"                                                    // the checkpoint
      "5.4 screenshot " + dir + "/editor.png\n"
      "6.0 key tap F5\n"
      "9.0 screenshot " + dir + "/tryout.png\n"
      "9.6 key tap F5\n"
      "11.0 screenshot " + dir + "/back.png\n"
      "11.6 key tap Escape\n"
      "12.6 screenshot " + dir + "/menu.png\n"
      "13.0 tap-ui MenuCanvas/MainPage/MyCoursesButton\n"
      "14.0 screenshot " + dir + "/mycourses.png\n"
      "14.6 quit\n";
  const std::string script = dir + "/run.script";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(lines.c_str(), f);
  std::fclose(f);
  const auto r = test::RunCommand(test::IsolatedEnv(dir) + test::UnderXvfb() + ROMP_BINARY " --data-dir '" + dir +
                                  "/data' --edit '" + file.string() + "' --size 1280x720 --no-ads --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  test::Image editor, tryout, back, courses;
  ASSERT_TRUE(test::LoadPng(dir + "/editor.png", editor));
  ASSERT_TRUE(test::LoadPng(dir + "/tryout.png", tryout));
  ASSERT_TRUE(test::LoadPng(dir + "/back.png", back));
  ASSERT_TRUE(test::LoadPng(dir + "/mycourses.png", courses));
  ASSERT_EQ(editor.width, 1280);
  // The palette down the left and the side panel on the right, both light; the finding in red.
  EXPECT_GT(editor.ShareNear(20, 80, 120, 560, 0xFFFFFF, 40), 0.3f) << "the palette";
  EXPECT_GT(editor.ShareNear(960, 80, 1260, 560, 0xFFFFFF, 40), 0.3f) << "the side panel";
  EXPECT_GT(editor.ShareNear(0, 0, 1280, 720, 0xFF4D5E, 50), 0.0005f) << "a finding in red";
  // The try-out is a round, not the editor: no palette; back again, the editor as it was.
  EXPECT_LT(tryout.ShareNear(20, 80, 120, 560, 0xFFFFFF, 40), 0.3f) << "the palette in the try-out";
  EXPECT_LT(test::Differing(editor, back, 20, 80, 1260, 560), 40000) << "the editor came back as it was";
  EXPECT_GT(test::Differing(editor, courses, 0, 0, 1280, 720), 20000) << "the menu's page of courses";
  if (HasFailure()) {
    std::fprintf(stderr, "pictures kept in %s\n", dir.c_str());
  } else if (const char* keep = std::getenv("ROMP_EDITOR_PICTURES")) {
    fs::create_directories(keep);
    for (const char* name : {"editor.png", "tryout.png", "menu.png", "mycourses.png"})
      fs::copy_file(fs::path(dir) / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
  } else {
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace romp
