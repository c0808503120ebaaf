// The settings page and the pause menu in a real window under Xvfb, driven by keys as a player would.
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

class SettingsWindow : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  // A failed picture test keeps its pictures to look at.
  void TearDown() override {
    if (HasFailure())
      std::fprintf(stderr, "pictures kept in %s\n", dir.c_str());
    else
      std::filesystem::remove_all(dir);
  }
  // Runs a scene at 960 x 540 with the script's lines; the pictures it takes land in dir.
  bool Run(const std::string& scene, const std::string& lines) {
    const std::string script = dir + "/run.script";
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return false;
    std::fputs(lines.c_str(), f);
    std::fclose(f);
    const auto r = test::RunCommand(test::IsolatedEnv(dir) + test::UnderXvfb() + ROMP_BINARY " --scene " +
                                    scene + " --size 960x540 --script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.exitCode == 0;
  }
  test::Image Picture(const std::string& name) {
    test::Image image;
    EXPECT_TRUE(test::LoadPng(dir + "/" + name, image)) << name;
    return image;
  }
  std::string dir;
};

TEST_F(SettingsWindow, TheSettingsPageShowsEveryRowAndTurnsToSpanishAtOnce) {
  ROMP_REQUIRE_XVFB();
  // Taps 0.6 s apart: a slow frame advances the run by at most 0.25 s, and a tap needs two frames
  // (down, then up) before the next one can count.
  std::string lines = "0.6 key tap Down\n1.2 screenshot " + dir + "/english.png\n";
  // Down the rows to the language, then two steps on: Spanish.
  for (int i = 0; i < 9; ++i) lines += std::to_string(1.8 + 0.6 * i) + " key tap Down\n";
  lines += "7.2 key tap Right\n7.8 key tap Right\n8.4 screenshot " + dir + "/spanish.png\n8.8 quit\n";
  ASSERT_TRUE(Run("SettingsCheck", lines));
  const test::Image english = Picture("english.png"), spanish = Picture("spanish.png");
  ASSERT_EQ(english.width, 960);
  // The panel: white across its middle, its violet header on top, the hints' dark strip below.
  // (Its rows alternate white and a pale lilac stripe.)
  EXPECT_GT(english.ShareNear(200, 300, 300, 420, 0xFFFFFF, 12) +
                english.ShareNear(200, 300, 300, 420, 0xF3EEFF, 12),
            0.5f)
      << "the white panel";
  EXPECT_GT(english.ShareNear(200, 5, 760, 55, 0x8C5CF2, 30), 0.5f) << "the header";
  EXPECT_GT(english.DistinctColours(), 300u);
  // The yellow focus ring round the master volume's slider, where the keys put it.
  EXPECT_GT(english.ShareNear(470, 60, 700, 110, 0xFFE14D, 40), 0.02f) << "the focus ring";
  // In Spanish the title and every label changed, in the same frame the choice turned.
  EXPECT_GT(test::Differing(english, spanish, 250, 5, 710, 55), 200) << "the title";
  EXPECT_GT(test::Differing(english, spanish, 190, 70, 460, 450), 500) << "the labels";
}

TEST_F(SettingsWindow, ThePauseMenuStopsARoundOverItsOwnPicture) {
  ROMP_REQUIRE_XVFB();
  // Every line 0.6 s from the next, so that no two fall in one slow frame (at most 0.25 s of the run).
  ASSERT_TRUE(Run("RoundCheck", "1.0 key tap Escape\n1.6 key tap Down\n2.2 screenshot " + dir +
                                    "/paused.png\n3.2 screenshot " + dir +
                                    "/later.png\n3.8 key tap Escape\n4.6 screenshot " + dir +
                                    "/resumed.png\n5.0 quit\n"));
  const test::Image paused = Picture("paused.png"), later = Picture("later.png"),
                    resumed = Picture("resumed.png");
  // The panel with its green resume button in the middle, the round dimmed round it.
  // (At 960 x 540 the menu's panel spans 290..670 x 95..415; its resume button 340..620 x 175..235.)
  EXPECT_GT(paused.ShareNear(300, 392, 660, 410, 0xFFFFFF, 10), 0.8f) << "the panel";
  EXPECT_GT(paused.ShareNear(350, 185, 610, 225, 0x3CCB7B, 40), 0.6f) << "the resume button";
  // A second on, nothing of the round beside the menu has moved (the focus ring on it pulses): the
  // flight stands still.
  EXPECT_LT(test::Differing(paused, later, 0, 0, 280, 540) + test::Differing(paused, later, 680, 0, 960, 540), 50)
      << "the round held still";
  // Resumed: the menu is gone and the flight goes on.
  EXPECT_LT(resumed.ShareNear(350, 185, 610, 225, 0x3CCB7B, 40), 0.05f);
  EXPECT_GT(test::Differing(paused, resumed, 0, 0, 960, 540), 20000);
}

}  // namespace
}  // namespace romp
