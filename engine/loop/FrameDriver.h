#pragma once
// Who calls the frames: the program's own loop on the desktop and headless, the browser's per-frame
// callback in a browser window (which never returns to the caller: the page keeps the program alive).
#include <functional>

namespace romp {

class Platform;

// Calls frame until it returns false.
void DriveFrames(Platform& platform, const std::function<bool()>& frame);

}  // namespace romp
