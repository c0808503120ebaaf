#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Display.h"
#include "support/Pictures.h"
#include "support/Process.h"

namespace romp {
namespace {

// Runs forward, jumps, air-slides and runs into the bumper, with a picture at each moment.
TEST(PlaygroundWindow, AScriptedRunShowsTheCourse) {
  ROMP_REQUIRE_XVFB();
  const std::string dir = test::MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string script = dir + "/run.script";
  {
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f,
                 "0.3 key hold W 3\n"
                 "0.7 key tap Space\n"
                 "0.95 key tap Space\n"
                 "1.0 screenshot %s/air.png\n"
                 "2.4 screenshot %s/down.png\n"
                 "3.2 quit\n",
                 dir.c_str(), dir.c_str());
    std::fclose(f);
  }
  const auto r = test::RunCommand(test::IsolatedEnv(dir) + test::UnderXvfb() +
                                  ROMP_BINARY " --scene Playground --size 960x540 --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : {"air.png", "down.png"}) {
    test::Image image;
    ASSERT_TRUE(test::LoadPng(dir + "/" + name, image)) << name << "\n" << r.output;
    EXPECT_EQ(image.width, 960) << name;
    EXPECT_EQ(image.height, 540) << name;
    EXPECT_GT(image.DistinctColours(), 500u) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp

namespace romp {
namespace {


// Keys, then touch: the hints on the top left; looking up as far as the camera goes, the runner still in
// sight over the floor rather than the floor's edge filling the view from beneath; the round jump button.
TEST(PlaygroundWindow, HintsTheRoundJumpButtonAndTheCameraAboveTheFloorShow) {
  ROMP_REQUIRE_XVFB();
  const std::string dir = test::MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const auto run = [&](const std::string& name, const std::string& flags, const std::string& lines) {
    const std::string script = dir + "/" + name + ".script";
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return false;
    std::fputs(lines.c_str(), f);
    std::fclose(f);
    const auto r =
        test::RunCommand(test::IsolatedEnv(dir) + test::UnderXvfb() +
                         ROMP_BINARY " --scene Playground --size 960x540 " + flags + " --script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.exitCode == 0;
  };
  ASSERT_TRUE(run("keys", "",
                  "0.5 screenshot " + dir + "/start.png\n0.6 axis \"Mouse Y\" 2 1\n1.8 screenshot " + dir +
                      "/up.png\n2 quit\n"));
  ASSERT_TRUE(run("touch", "--touch", "0.5 screenshot " + dir + "/touch.png\n0.7 quit\n"));
  test::Image start, up, touch;
  ASSERT_TRUE(test::LoadPng(dir + "/start.png", start));
  ASSERT_TRUE(test::LoadPng(dir + "/up.png", up));
  ASSERT_TRUE(test::LoadPng(dir + "/touch.png", touch));
  // The hints' pale panel at the top left, in both modes.
  EXPECT_GT(start.Luminance(300, 30), 220.0f);
  EXPECT_GT(touch.Luminance(300, 30), 220.0f);
  // The jump button's deep blue face beside its white ring (the button's middle is at 845, 425).
  const float blue = touch.ShareNear(790, 370, 900, 480, 0x2A4FE0, 40);
  EXPECT_GT(blue, 0.15f) << "the button's face";
  // Looking up: the floor's flat green, seen edge-on from under it, must not fill the lower picture.
  const float floorEdge = up.ShareNear(0, 330, 960, 540, 0xA6CCAA, 14);
  EXPECT_LT(floorEdge, 0.5f);
  if (HasFailure())
    std::fprintf(stderr, "pictures kept in %s\n", dir.c_str());  // a failed picture test keeps them
  else
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp
