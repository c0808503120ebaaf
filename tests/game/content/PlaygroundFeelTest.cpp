#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiModule.h"
#include "game/characters/FrameRates.h"
#include "game/characters/MobileController.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/content/PlaygroundScene.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::kFrameRates;

// The playground in touch mode, with fingers injected before the UI reads them, as a script's are.
struct TouchPlayground {
  test::TestWorld world;
  std::function<void(int frame)> fingers;
  int frame = 0;
  ThirdPersonOrbitCamBasic* orbit = nullptr;
  explicit TouchPlayground(float fps) : world(1.0f / fps) {
    Input::Get().Reset();
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
    world.loop.AddInputHook([this] {
      if (fingers) fingers(frame);
      ++frame;
    });
    UiModule::Install(world.loop);
    world.Load("TouchPlayground", [](Scene& s) {
      PlaygroundOptions o;
      o.touchControls = true;
      BuildPlayground(s, o);
    });
    orbit = world.Active().FindFirst<ThirdPersonOrbitCamBasic>();
  }
  ~TouchPlayground() {
    Input::Get().Reset();
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
  }
  // One finger drawn across the whole width of the 1920 x 1080 screen, high up, in the given time;
  // returns how far the camera turned once it came to rest.
  float SwipeAcross(float seconds, float fps) {
    const int frames = static_cast<int>(seconds * fps);
    frame = 0;
    fingers = [frames](int f) {
      Input& in = Input::Get();
      const auto at = [&](int i) { return Vec2(1920.0f * float(i) / float(frames), 300.0f); };
      if (f == 0) in.InjectTouch(5, Touch::Phase::Began, at(0));
      if (f >= 1 && f < frames) in.InjectTouch(5, Touch::Phase::Moved, at(f));
      if (f == frames) in.InjectTouch(5, Touch::Phase::Ended, at(frames));
    };
    const float before = orbit->GetH();
    world.Step(frames + static_cast<int>(fps));  // and a second to coast to a stop
    fingers = nullptr;
    return orbit->GetH() - before;
  }
};

TEST(PlaygroundFeel, AFullWidthSwipeTurnsTheCameraHalfATurnScaledByTheSetting) {
  struct Case {
    float setting, seconds, degrees;
  };
  const Settings saved = Settings::Get();
  for (const float fps : kFrameRates) {
    for (const Case c : {Case{1.0f, 0.4f, 180.0f}, Case{1.0f, 1.0f, 180.0f}, Case{0.5f, 0.4f, 90.0f}}) {
      SCOPED_TRACE(FpsLabel(fps) + ", setting " + std::to_string(c.setting) + ", " +
                   std::to_string(c.seconds) + " s");
      Settings::Get().touchSensitivity = c.setting;
      TouchPlayground p(fps);
      p.world.Step(5);
      EXPECT_NEAR(p.SwipeAcross(c.seconds, fps), c.degrees, 0.06f * c.degrees);
    }
  }
  Settings::Get() = saved;
}

}  // namespace
}  // namespace romp
