#pragma once
// A headless world with the UI installed: each frame's input comes from a function run in the
// frame's input step, before the event system reads it, as a script's actions are.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "support/TestWorld.h"

namespace romp::test {

class UiWorld {
 public:
  explicit UiWorld(int width = 1920, int height = 1080) {
    Input::Get().Reset();
    Settings::Get().mouseAsTouch = false;
    world.platform.SetScreen({width, height, 60, 1.0f});
    world.loop.AddInputHook([this] {
      Input::Get().SyncFrame();
      if (next_) {
        auto act = std::move(next_);
        next_ = nullptr;
        act(Input::Get());
      }
    });
    events = UiModule::Install(world.loop);
  }
  ~UiWorld() { Input::Get().Reset(); }

  Scene& Load(SceneBuilder builder) { return world.Load("UiFixture", std::move(builder)); }
  // One frame whose input is what act injects.
  void Frame(std::function<void(Input&)> act = {}) {
    next_ = std::move(act);
    world.Step();
  }
  void MouseDown(Vec2 at) {
    Frame([at](Input& in) {
      in.InjectMouseMove(at);
      in.InjectMouseButton(MouseButton::Left, true);
    });
  }
  void MouseMove(Vec2 at) {
    Frame([at](Input& in) { in.InjectMouseMove(at); });
  }
  void MouseUp(Vec2 at) {
    Frame([at](Input& in) {
      in.InjectMouseMove(at);
      in.InjectMouseButton(MouseButton::Left, false);
    });
  }
  void Click(Vec2 at) {
    MouseDown(at);
    MouseUp(at);
  }
  void Finger(int id, Touch::Phase phase, Vec2 at) {
    Frame([=](Input& in) { in.InjectTouch(id, phase, at); });
  }

  TestWorld world;
  std::shared_ptr<EventSystem> events;

 private:
  std::function<void(Input&)> next_;
};

}  // namespace romp::test
