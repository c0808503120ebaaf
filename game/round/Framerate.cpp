/*
 * Takes the target frame rate from the platform's screen at creation, or -1 without a platform.
 */
#include "game/round/Framerate.h"

#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

namespace romp {

void Framerate::OnCreate() {
  const Platform* platform = CurrentPlatform();
  Time::SetTargetFrameRate(platform ? platform->Screen().refreshRate : -1);
}

}  // namespace romp
