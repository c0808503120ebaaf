/*
 * Checks that the display's refresh rate becomes the target frame rate, and that the space key
 * both saves a picture and sets the jump flag. Loop hooks stand in for the keyboard and the
 * picture writer: the key goes down in one chosen frame, the capture component asks for a picture,
 * and the end of that frame writes the file and reports back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Screenshot.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"
#include "game/round/CameraCapture.h"
#include "game/round/Framerate.h"
#include "support/FileText.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::ReadBytes;

TEST(Framerate, TheTargetFrameRateBecomesTheDisplaysRefreshRate) {
  for (const int refresh : {60, 75, 144}) {
    test::TestWorld world;
    // Set before the scene loads; no frame is stepped, so loading alone must apply the rate.
    world.platform.SetScreen({.refreshRate = refresh});
    world.Load("Tools", [](Scene& s) { s.CreateObject("Framerate").AddComponent<Framerate>(); });
    EXPECT_EQ(Time::TargetFrameRate(), refresh);
  }
}

// Stands in for the renderer: writes the frame number into the file at the end of the frame, as the
// renderer writes the finished picture.
struct FakeScreenshots {
  std::vector<std::pair<std::string, ScreenshotDone>> queue;
  explicit FakeScreenshots(test::TestWorld& world) {
    SetScreenshotHandler([this](const std::string& path, ScreenshotDone done) {
      queue.emplace_back(path, std::move(done));
      return true;
    });
    world.loop.AddEndOfFrameHook([this] {
      // Moved out first, so a request made from inside a callback waits for the next frame and
      // does not disturb this loop.
      auto pending = std::move(queue);
      queue.clear();
      for (auto& [path, done] : pending) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // done is called.
        std::ofstream(path) << "frame " << Time::FrameCount();
        done(Result<void>());
      }
    });
  }
  // The handler holds a pointer to this object and must not outlive it.
  ~FakeScreenshots() { SetScreenshotHandler(nullptr); }
};

struct KeyWorld {
  test::TestWorld world;
  CameraCapture* capture = nullptr;
  int pressAt = -1;
  KeyWorld() {
    Input::Get().Reset();
    // Injects up as well as down in each frame, so the key is released by itself.
    world.loop.AddInputHook([this] { Input::Get().InjectKey(Key::Space, Time::FrameCount() == pressAt); });
  }
  ~KeyWorld() { Input::Get().Reset(); }
  // With the count at 5, pressAt becomes 6, and the key is down only while the count reads 6.
  void Press() {
    pressAt = static_cast<int>(Time::FrameCount()) + 1;
    world.Step(2);
  }
};

TEST(CameraCapture, EachPressSavesTheFinishedFrameUnderTheSameNameAndSaysDone) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("romp-capture-" + std::to_string(getpid()));
  KeyWorld k;
  FakeScreenshots shots(k.world);
  k.world.Load("Capture", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Tools");
    k.capture = &o.AddComponent<CameraCapture>();
    k.capture->imageName = "course";
    k.capture->folder = (dir / "shots").string();
    o.AddComponent<MobileController>();
  });
  const std::filesystem::path file = dir / "shots" / "course.png";
  testing::internal::CaptureStderr();
  k.world.Step();
  k.Press();
  // Read now, because the second press overwrites the same file.
  const std::string first = ReadBytes(file);
  k.world.Step(5);
  k.Press();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(k.capture->Saved(), 2);
  EXPECT_NE(ReadBytes(file), first) << "the second picture replaces the first";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shots"), {}), 1);
  size_t dones = 0;
  for (size_t at = log.find("Done."); at != std::string::npos; at = log.find("Done.", at + 1)) ++dones;
  EXPECT_EQ(dones, 2u) << log;
  std::filesystem::remove_all(dir);
}

TEST(CameraCapture, TheSpaceKeyAlsoJumpsAndAHeadlessRunSavesNothing) {
  KeyWorld k;
  bool jumped = false;
  k.world.Load("Capture", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Tools");
    k.capture = &o.AddComponent<CameraCapture>();
    o.AddComponent<MobileController>();
  });
  // Remembers a jump from any frame, as Press steps beyond the one with the key down.
  k.world.loop.AddEndOfFrameHook([&] { jumped = jumped || MobileController::Jump; });
  testing::internal::CaptureStderr();
  k.world.Step();
  k.Press();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(jumped);
  EXPECT_EQ(k.capture->Saved(), 0);
  EXPECT_EQ(k.capture->Failed(), 1);
  EXPECT_EQ(log.find("Done."), std::string::npos);
  // Jump is static and would carry over into later tests.
  MobileController::Jump = false;
}

}  // namespace
}  // namespace romp
