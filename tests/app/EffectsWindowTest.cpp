// The runner's effects in a real window under Xvfb: a scripted run on the playground (run, jump, dive,
// into the bumper) is recorded headless and played back in a window frame for frame, once as the
// settings come and once with "Reduce motion", with a picture at set moments of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Display.h"
#include "support/Pictures.h"
#include "support/Process.h"

namespace romp {
namespace {

// White-hot pixels below the hints panel: only glowing stars and light come out so bright.
int Glowing(const test::Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (x < 380 && y < 170) continue;  // the hints panel
      const uint8_t* p = image.At(x, y);
      n += p[0] >= 248 && p[1] >= 245 && p[2] >= 200;
    }
  }
  return n;
}

class EffectsWindow : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  // A failed picture test keeps its pictures to look at.
  void TearDown() override {
    if (HasFailure())
      std::fprintf(stderr, "pictures kept in %s\n", dir.c_str());
    else
      std::filesystem::remove_all(dir);
  }
  // The run, recorded headless from its script.
  bool Record() {
    const std::string script = dir + "/run.script";
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return false;
    // Run at the bumper, jump and dive on the way; it knocks the runner down a little before 2 s.
    std::fputs("0.3 key hold W 3\n0.7 key tap Space\n0.95 key tap Space\n3.2 quit\n", f);
    std::fclose(f);
    const auto r = test::RunCommand(test::IsolatedEnv(dir + "/rec") +
                                    ROMP_BINARY " --headless --scene Playground --script " + script +
                                    " --record " + dir + "/run.replay --data-dir " + dir + "/rec/progress");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.exitCode == 0;
  }
  // The recorded run played back in a window up to seconds of game time; its last frame's picture.
  test::Image Frame(double seconds, bool reduceMotion) {
    const std::string home = dir + (reduceMotion ? "/calm" : "/full");
    std::filesystem::create_directories(home + "/config/romp");
    if (FILE* f = std::fopen((home + "/config/romp/settings.json").c_str(), "w")) {
      std::fprintf(f, "{\"reduceMotion\": %s}\n", reduceMotion ? "true" : "false");
      std::fclose(f);
    }
    char name[64];
    std::snprintf(name, sizeof name, "/%s-%.2f.png", reduceMotion ? "calm" : "full", seconds);
    const std::string picture = dir + name;
    // LeakSanitizer's tracer itself crashes (signal 11 while it stops the threads) at the exit of these
    // window replays under the software renderer; the replays' leaks are the other window tests' to find.
    const auto r = test::RunCommand(test::IsolatedEnv(home) + "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                                    test::UnderXvfb() + ROMP_BINARY " --replay " +
                                    dir + "/run.replay --size 960x540 --seconds " + std::to_string(seconds) +
                                    " --screenshot " + picture + " --data-dir " + home + "/progress");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    test::Image image;
    EXPECT_TRUE(test::LoadPng(picture, image)) << picture << "\n" << r.output;
    return image;
  }
  std::string dir;
};

TEST_F(EffectsWindow, AKnockDownShakesTheCameraUnlessMotionIsReducedAndLeavesStarsEitherWay) {
  ROMP_REQUIRE_XVFB();
  ASSERT_TRUE(Record());
  const test::Image before = Frame(1.2, false), after = Frame(2.35, false), afterCalm = Frame(2.35, true);
  ASSERT_EQ(before.width, 960);
  ASSERT_EQ(after.width, 960);
  ASSERT_EQ(afterCalm.width, 960);
  // Just after the knock the shaken camera shows the course a little aside; with reduced motion it
  // does not. The knock comes a frame or two sooner or later as the build rounds its sums, so a few
  // moments around it are looked at.
  int shaken = 0;
  test::Image still;
  for (const double at : {1.55, 1.75, 1.95}) {
    const test::Image full = Frame(at, false), calm = Frame(at, true);
    ASSERT_EQ(full.width, 960);
    ASSERT_EQ(calm.width, 960);
    shaken = std::max(shaken, test::Differing(full, calm, 0, 0, 960, 540));
    still = calm;
  }
  EXPECT_GT(shaken, 2000) << "the shake";
  // Once the shake has died away, the two runs show the same frame to the pixel.
  EXPECT_EQ(test::Differing(after, afterCalm, 0, 0, 960, 540), 0) << "nothing else differs";
  // The stars over the runner's head glow in both; nothing glowed as it ran.
  EXPECT_GT(Glowing(after), 40) << Glowing(after);
  EXPECT_GT(Glowing(still), 40) << Glowing(still);
  EXPECT_LT(Glowing(before), 10) << Glowing(before);
}

}  // namespace
}  // namespace romp
