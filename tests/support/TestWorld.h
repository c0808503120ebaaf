#pragma once
// A tiny headless world for tests: a scene manager, the null platform and the frame loop.
#include <functional>
#include <string>

#include "engine/backend/NullPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace romp::test {

class TestWorld {
 public:
  explicit TestWorld(float frameTime = 1.0f / 60.0f) : loop(scenes, platform) {
    loop.SetFixedFrameTime(frameTime);
  }

  // Registers and loads a fixture scene built by the given function.
  Scene& Load(const std::string& name, SceneBuilder builder) {
    scenes.Register(name, std::move(builder));
    return scenes.LoadScene(name);
  }
  Scene& Active() { return *scenes.ActiveScene(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) loop.RunFrame();
  }
  // Steps until the condition holds or the frame budget runs out; returns whether it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      loop.RunFrame();
    }
    return condition();
  }

  SceneManager scenes;
  NullPlatform platform;
  FrameLoop loop;
};

}  // namespace romp::test
