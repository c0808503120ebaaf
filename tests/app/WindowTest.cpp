// The real romp binary in a window under Xvfb, and without any display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "game/menu/Scenes.h"
#include "support/Display.h"
#include "support/Pictures.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::Image;
using test::IsolatedEnv;
using test::LoadPng;
using test::MakeTempDir;
using test::ProcessResult;
using Result = test::ProcessResult;
inline Result RunShell(const std::string& command) {
  return test::RunCommand(command);
}

// The picture is judged in two ways: by broad colour statistics over the pixels, then by comparing
// two faces of one box whose pixel positions are worked out from a second copy of the scene built
// in this process.
TEST(WindowPicture, RenderCheckFillsTheWindowWithSkyAndToonShading) {
  ROMP_REQUIRE_XVFB();
  const std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string png = dir + "/frame.png";
  std::filesystem::create_directories(dir);
  {  // a stale file of the same name is replaced
    FILE* f = std::fopen(png.c_str(), "w");
    std::fputs("old", f);
    std::fclose(f);
  }
  // The command is run by a shell, so the screenshot path is wrapped in single quotes. Exit code 0
  // is required before the picture is opened, because the placeholder text written above is not a
  // PNG and would only fail later in LoadPng.
  const Result r = RunShell(IsolatedEnv(dir) +
                            test::UnderXvfb() + ROMP_BINARY
                            " --scene RenderCheck --frames 30 --size 1280x720 --screenshot '" +
                            png + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  Image image;
  ASSERT_TRUE(LoadPng(png, image)) << r.output;
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  std::set<uint32_t> colours;
  // Pixels are four bytes each, so i steps from one red byte to the next. Alpha must be 255
  // throughout, and the other three bytes are packed into one number to count distinct colours:
  // 10, 20, 30 becomes 10 + 5120 + 1966080 = 1971210.
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    EXPECT_EQ(image.rgba[i + 3], 255);
    colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
  }
  EXPECT_GT(colours.size(), 2000u);
  // Blue sky over the island: most of the top rows (a drifting cloud may cover some of them).
  int skyBlue = 0, skyTotal = 0;
  // Ten rows, 2 to 11, are sampled at every 16th column: 80 samples a row at width 1280, so 800 in
  // all, and more than 400 must be blue.
  for (int y = 2; y < 12; ++y) {
    for (int x = 0; x < image.width; x += 16) {
      const uint8_t* sky = image.At(x, y);
      // Blue has to be strong and also exceed red by more than 20, so a white or grey cloud pixel,
      // with its channels nearly equal, does not count as sky.
      skyBlue += (sky[2] > 180 && sky[2] > sky[0] + 20) ? 1 : 0;
      ++skyTotal;
    }
  }
  EXPECT_GT(skyBlue, skyTotal / 2);

  // Where the faces of the big box land, from the same scene built here without a window.
  test::TestWorld world;
  // This size has to match the --size given to the binary, since WorldToScreenPoint results are
  // used below as pixel positions in that 1280x720 picture.
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  RegisterGameScenes(world.scenes);
  Scene& scene = world.scenes.LoadScene("RenderCheck");
  const Camera* camera = scene.Find("Camera")->GetComponent<Camera>();
  const Transform& box = scene.Find("BigBox")->GetTransform();
  const DirectionalLight* light = scene.FindFirst<DirectionalLight>();
  ASSERT_TRUE(camera && light);
  const Vec3 toLight = -light->Direction();
  // A dot product of two unit vectors lies between -1 and 1, so these starting values lose to the
  // first visible face in both comparisons.
  float best = -2.0f, worst = 2.0f;
  Vec3 litCentre(0.0f), darkCentre(0.0f);
  for (const Vec3 n :
       {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    const Vec3 normal = box.TransformDirection(n);
    // The face centre is half a side out from the middle along its normal: 3 / 2 = 1.5.
    const Vec3 centre = box.TransformPoint(n * 1.5f);  // the box is 3 m on each side
    // A face whose normal points away from the camera, or is seen exactly edge on, is hidden and
    // has no pixel to sample.
    if (glm::dot(normal, camera->GetTransform().Position() - centre) <= 0.0f) continue;
    const float facing = glm::dot(normal, toLight);
    if (facing > best) best = facing, litCentre = centre;
    if (facing < worst) worst = facing, darkCentre = centre;
  }
  // Together these two checks also prove that the lit and dark faces differ: a single visible face
  // would give best and worst the same value, which cannot be above 0.2 and below 0 at once.
  ASSERT_GT(best, 0.2f);
  ASSERT_LT(worst, 0.0f);  // the scene shows a side turned away from the sun
  const Vec3 lit = camera->WorldToScreenPoint(litCentre);
  const Vec3 dark = camera->WorldToScreenPoint(darkCentre);
  const float litLuminance = image.Luminance(int(lit.x), int(lit.y));
  const float darkLuminance = image.Luminance(int(dark.x), int(dark.y));
  EXPECT_GT(litLuminance, darkLuminance + 25.0f) << "lit " << litLuminance << " shaded " << darkLuminance;
  // The shaded side is still the box's colour, lit by the sky: not black.
  EXPECT_GT(darkLuminance, 70.0f);
  std::filesystem::remove_all(dir);
}

// One way of having no usable display: env is the command prefix that sets it up, and says is text
// the error must contain.
struct NoWindowCase {
  const char* name;
  const char* env;
  const char* says;
};

void PrintTo(const NoWindowCase& c, std::ostream* os) {
  *os << c.name;
}

class NoWindow : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindow, SaysWhyInOneLineAndExitsWithOne) {
  const NoWindowCase& c = GetParam();
  const std::string dir = MakeTempDir();
  const Result r = RunShell(IsolatedEnv(dir) + c.env + " " ROMP_BINARY " --scene RenderCheck --frames 5");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  ASSERT_FALSE(r.output.empty());
  // The first newline must also be the last character, which allows exactly one line and requires
  // it to be terminated.
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "more than one line:\n" << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoWindow,
    ::testing::Values(NoWindowCase{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                   "no display to open a window on (DISPLAY is not set)"},
                      NoWindowCase{"SilentDisplay", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093",
                                   "cannot open a window on display :4093"},
                      NoWindowCase{"DriverWithoutOpenGL",
                                   "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
                                   "cannot open a window"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFlags, BadSizesAreRefusedWithExitTwo) {
  for (const char* size : {"12", "800x", "x600", "63x600", "800x20000", "axb"}) {
    const Result r = test::RunRomp(std::string("--headless --frames 1 --size ") + size);
    EXPECT_EQ(r.exitCode, 2) << size;
    EXPECT_NE(r.output.find("--size"), std::string::npos) << r.output;
  }
  const Result ok = test::RunRomp("--headless --frames 1 --size 640x480 --windowed");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
}

// Tournaments play in a window too, unattended; --stats tells the memory each scene starts from, ours
// (the GL storage the renderer holds) apart from the process's.
TEST(WindowTournament, PlaysFromTheMenuAndTellsEachScenesMemory) {
  ROMP_REQUIRE_XVFB();
  const std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const Result r = RunShell(IsolatedEnv(dir) + test::UnderXvfb() +
                            ROMP_BINARY
                            " --tournaments 1 --seed 5 --no-wall-time --stats --frames 240 --size 320x180"
                            " 2>&1");
  // Cut short in its first round: that tournament's line says so, and the run is not a success.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("\"tournament\":1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"rewardPage\":false"), std::string::npos) << r.output;
  const size_t menu = r.output.find("romp memory: Menu started: RSS ");
  ASSERT_NE(menu, std::string::npos) << r.output;
  const size_t round = r.output.find(" started: RSS ", menu + 1);
  ASSERT_NE(round, std::string::npos) << "no round started: " << r.output;
  // The menu's own pictures and the screen's buffers are ours and counted.
  double storage = 0;
  ASSERT_EQ(
      std::sscanf(r.output.c_str() + r.output.find("our GL storage ", menu), "our GL storage %lf", &storage),
      1);
  EXPECT_GT(storage, 1.0) << r.output;
  EXPECT_NE(r.output.find("romp memory: peak RSS "), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp
