// The UiCheck scene: a scripted tap on its button runs the button's action, headless and in a
// window under Xvfb, where the screenshot shows the clicked state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/menu/Scenes.h"
#include "game/courses/UiCheckScene.h"
#include "support/Display.h"
#include "support/Process.h"
#include "support/TestWorld.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace romp {
namespace {

// The order matters: the tap on the name field comes before the typing, so the text has a field to
// go to. The quit comes 0.4 s after the button's tap, which leaves frames for the click to show.
const char* const kTapScript =
    "0.3 tap-ui Canvas/NameField\n"
    "0.4 type \"Ana Pingüino\"\n"
    "0.6 tap-ui Canvas/TapButton\n"
    "1.0 quit\n";
// Quits at the same time as the tap script, so the two screenshots differ by the taps and the
// typing, not by how long the scene ran.
const char* const kIdleScript = "1.0 quit\n";

// The script actions are registered before the parse, which has to know tap-ui. The script runner
// is installed before the UI module, so a scripted touch is already in the input when the UI reads
// it.
TEST(UiCheckScene, AScriptedTapRunsTheButtonsAction) {
  UiModule::RegisterScriptActions();
  Input::Get().Reset();
  test::TestWorld world;
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  auto parsed = ScriptParser::Parse(kTapScript, "tap.txt");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  ScriptRunner::Install(world.loop, std::move(parsed).Value());
  UiModule::Install(world.loop);
  RegisterGameScenes(world.scenes);
  Scene& scene = world.scenes.LoadScene("UiCheck");
  const Image* status = scene.Find("Canvas/Status")->GetComponent<Image>();
  const Text* label = scene.Find("Canvas/Status/Label")->GetComponent<Text>();
  // Taken as a copy, because status points at the live image, whose colour the tap changes.
  const Color before = status->color;
  EXPECT_EQ(label->GetText(), "Not clicked yet");
  world.loop.Run(RunLimits{600, -1.0});
  // Shows that the script's own quit ended the run and not the limit given to Run.
  EXPECT_TRUE(world.loop.QuitRequested());
  EXPECT_EQ(label->GetText(), "Clicked!");
  EXPECT_EQ(status->color, kUiCheckClickedColor);
  EXPECT_NE(before, kUiCheckClickedColor);
  EXPECT_EQ(scene.Find("Canvas/NameField")->GetComponent<InputField>()->GetText(), "Ana Pingüino");
  Input::Get().Reset();
}

// A decoded image, four bytes to a pixel, row after row. At does no range check: in a picture 1280
// wide, pixel (2, 1) starts at byte (1 * 1280 + 2) * 4 = 5128.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

bool Load(const std::string& path, Picture& p) {
  int n = 0;
  // The last argument asks for four channels whatever the file holds, which is what the size
  // computed below relies on; n receives the file's own count and is not used. The pixels are
  // copied so that stb's buffer can be freed here.
  stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
  if (!data) return false;
  p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
  stbi_image_free(data);
  return true;
}

// The share of the rectangle's pixels within a few steps of the colour.
float ShareNear(const Picture& p, const UiRect& r, Color c) {
  // Scales a channel from 0..1 to 0..255, rounding to the nearest: 0.5 becomes int(127.5 + 0.5) =
  // 128.
  const int want[3] = {int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f)};
  int near = 0, all = 0;
  for (int y = int(r.min.y); y < int(r.Max().y); ++y) {
    for (int x = int(r.min.x); x < int(r.Max().x); ++x) {
      const uint8_t* px = p.At(x, y);
      ++all;
      near += std::abs(px[0] - want[0]) <= 14 && std::abs(px[1] - want[1]) <= 14 &&
              std::abs(px[2] - want[2]) <= 14;
    }
  }
  // A rectangle that covers no whole pixel step gives 0 and not a division by zero.
  return all ? float(near) / float(all) : 0.0f;
}

std::string RunInWindow(const std::string& dir, const std::string& name, const char* script) {
  const std::string scriptPath = dir + "/" + name + ".txt", png = dir + "/" + name + ".png";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the game is started to read the file.
  std::ofstream(scriptPath) << script;
  const auto r = test::RunCommand("env XDG_CONFIG_HOME='" + dir + "/config' XDG_DATA_HOME='" + dir +
                                  "/data' " + test::UnderXvfb() + ROMP_BINARY
                                  " --scene UiCheck --size 1280x720 --script '" + scriptPath + "' --screenshot '" +
                                  png + "'");
  // A failed run is reported with its output but does not stop here. The path is returned all the
  // same, and the caller's Load then fails if no picture was written.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return png;
}

TEST(UiCheckScene, TheWindowShowsTheUiAndTheClickedState) {
  ROMP_REQUIRE_XVFB();
  std::string pattern = (std::filesystem::temp_directory_path() / "romp-uicheck-XXXXXX").string();
  // mkdtemp writes the folder's final name over the six X characters in place, so it needs the
  // string's own writable buffer.
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::string dir = pattern;

  Picture idle, tapped;
  ASSERT_TRUE(Load(RunInWindow(dir, "idle", kIdleScript), idle));
  ASSERT_TRUE(Load(RunInWindow(dir, "tapped", kTapScript), tapped));
  ASSERT_EQ(tapped.width, 1280);
  ASSERT_EQ(tapped.height, 720);

  std::set<uint32_t> colours;
  for (size_t i = 0; i < tapped.rgba.size(); i += 4) {
    // Packs red, green and blue into one number, so the set counts distinct colours; alpha is left
    // out. For example (1, 2, 3) becomes 1 + 512 + 196608 = 197121.
    colours.insert(tapped.rgba[i] | tapped.rgba[i + 1] << 8 | tapped.rgba[i + 2] << 16);
  }
  EXPECT_GT(colours.size(), 3000u);  // panels, icons, text and the 3D stage, not a blank frame

  // Where the status panel and a card sit on this screen, from the same scene built here.
  test::TestWorld world;
  // The same size as the window above, so the rectangles found here fit the screenshot pixel for
  // pixel.
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  RegisterGameScenes(world.scenes);
  Scene& scene = world.scenes.LoadScene("UiCheck");
  const UiRect status = scene.Find("Canvas/Status")->GetComponent<RectTransform>()->ScreenRect();
  const UiRect card = scene.Find("Canvas/English")->GetComponent<RectTransform>()->ScreenRect();
  // Moves in 24 pixels from each side: the corner shifts by 24 and the size loses 48, which keeps
  // the panel's edge out of the count.
  const UiRect inner{status.min + Vec2(24.0f), status.size - Vec2(48.0f)};
  EXPECT_LT(ShareNear(idle, inner, kUiCheckClickedColor), 0.01f);
  EXPECT_GT(ShareNear(tapped, inner, kUiCheckClickedColor), 0.6f);
  // The cards are white panels in both pictures.
  const UiRect cardBody{card.min + card.size * Vec2(0.9f, 0.85f), Vec2(10.0f)};  // past the last line
  EXPECT_GT(ShareNear(idle, cardBody, Color::White), 0.9f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp
