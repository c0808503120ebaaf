#include <gtest/gtest.h>

#include <cstdio>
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
  const auto r = test::RunCommand(test::IsolatedEnv(dir) +
                                  test::UnderXvfb() + ROMP_BINARY
                                  " --scene Playground --size 960x540 --script " +
                                  script);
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
