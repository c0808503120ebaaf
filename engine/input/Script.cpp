/*
 * Turns a script point into pixels when asked, taking percentages of the current screen: 50% of a
 * width of 1280 is 640.
 */
#include "engine/input/Script.h"

#include "engine/platform/Platform.h"

namespace romp {

Vec2 ScriptPoint::Resolve() const {
  const Platform* platform = CurrentPlatform();
  const ScreenInfo screen = platform ? platform->Screen() : ScreenInfo{};
  auto resolve = [](ScriptCoord c, int extent) {
    return c.percent ? c.value / 100.0f * static_cast<float>(extent) : c.value;
  };
  return {resolve(x, screen.width), resolve(y, screen.height)};
}

}  // namespace romp
